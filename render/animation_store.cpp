// The animation store: 100 slots of frame animations. Each frame is a sprite template that is
// queued through the render queue; TickAnimations advances playback once per rendered frame.
#include "render/animation_store.h"

#include "assets/texture_sheet.h"
#include "render/render_queue.h"

AnimationStore* animationStore = nullptr;

namespace {
// The slot of a valid id, or null.
AnimationSlot* SlotOf(int id) {
    if (animationStore == nullptr || static_cast<unsigned>(id) >= static_cast<unsigned>(kAnimationSlots)) {
        return nullptr;
    }
    return &animationStore->slots[id];
}

// The slot of a valid id that holds at least one frame, or null.
AnimationSlot* TakenSlotOf(int id) {
    AnimationSlot* slot = SlotOf(id);
    return slot != nullptr && slot->frames.count > 0 ? slot : nullptr;
}

void DeleteFrames(AnimationSlot& slot) {
    for (int i = 0; i < slot.frames.count; i++) {
        delete static_cast<DrawCommand*>(slot.frames.Get(i));
    }
}

// Stopped, hidden, forward, at frame 0 and the origin, with the given timing.
void ResetPlayback(AnimationSlot& slot, int ticksPerFrame, bool loop) {
    slot.playing = 0;
    slot.visible = 0;
    slot.reverse = 0;
    slot.current = 0;
    slot.ticksPerFrame = ticksPerFrame;
    slot.countdown = ticksPerFrame;
    slot.loop = loop ? 1 : 0;
    slot.x = 0;
    slot.y = 0;
}

// Deletes the frames and resets playback; the frames list keeps its storage for reuse.
void ClearSlot(AnimationSlot& slot) {
    DeleteFrames(slot);
    slot.frames.Clear();
    ResetPlayback(slot, 0, false);
}

// One tick of a playing animation: count down, and at zero reload and change frame.
// At the end without loop the frame stays and playback stops.
void TickSlot(AnimationSlot& slot) {
    if (slot.countdown > 0) {
        slot.countdown--;
        return;
    }
    slot.countdown = slot.ticksPerFrame;
    int count = slot.frames.count;
    if (!slot.reverse) {
        if (slot.current + 1 < count) {
            slot.current++;
        } else if (slot.loop) {
            slot.current = 0;
        } else {
            slot.playing = 0;
        }
    } else {
        if (slot.current - 1 >= 0) {
            slot.current--;
        } else if (slot.loop) {
            slot.current = count - 1;
        } else {
            slot.playing = 0;
        }
    }
}
}  // namespace

AnimationStore* CreateAnimationStore() {
    AnimationStore* store = new AnimationStore();
    for (AnimationSlot& slot : store->slots) ClearSlot(slot);
    return store;
}

void Destroy(AnimationStore* store) {
    if (store == nullptr) return;
    for (AnimationSlot& slot : store->slots) {
        DeleteFrames(slot);
        slot.frames.Release();
    }
    delete store;
}

int AddAnimation(int capacity, int ticksPerFrame, bool loop) {
    if (animationStore == nullptr) return -1;
    for (int id = 0; id < kAnimationSlots; id++) {
        AnimationSlot& slot = animationStore->slots[id];
        if (slot.frames.count != 0) continue;
        // Storage, once given, is reused whatever capacity is asked for now.
        if (slot.frames.items == nullptr && !slot.frames.Resize(capacity, 1)) continue;
        ResetPlayback(slot, ticksPerFrame, loop);
        return id;
    }
    return -1;
}

bool AddFrame(int id, int textureId, int srcX, int srcY, int srcWidth, int srcHeight, int flip) {
    AnimationSlot* slot = SlotOf(id);
    if (slot == nullptr || slot->frames.items == nullptr) return false;  // never claimed
    DrawCommand* frame = new DrawCommand();  // zero-filled: drawn at source size, no offset
    frame->kind = kSpriteCommand;
    frame->textureId = textureId;
    frame->srcX = srcX;
    frame->srcY = srcY;
    frame->srcWidth = srcWidth;
    frame->srcHeight = srcHeight;
    frame->flip = flip;
    frame->colour = static_cast<uint32_t>(kOpaqueWhite);
    frame->anchor = kAnchorCentre;
    void* item = frame;
    if (slot->frames.Push(item) < 0) {
        delete frame;
        return false;
    }
    return true;
}

bool AddSheetFrame(int id, int textureId, int index, int flip) {
    const SheetFrame* frame = GetSheetFrame(textureId, index);
    if (frame == nullptr) return false;
    return AddFrame(id, textureId, frame->x, frame->y, frame->w, frame->h, flip);
}

void TickAnimations() {
    if (animationStore == nullptr) return;
    for (AnimationSlot& slot : animationStore->slots) {
        if (slot.frames.count > 0 && slot.playing) TickSlot(slot);
    }
}

void DrawAnimation(int id) {
    AnimationSlot* slot = TakenSlotOf(id);
    if (slot == nullptr || !slot->visible) return;
    const DrawCommand* f = static_cast<const DrawCommand*>(slot->frames.Get(slot->current));
    if (f == nullptr) return;
    QueueSprite(f->textureId, slot->x + f->x, slot->y + f->y, f->width, f->height, f->srcX, f->srcY,
                f->srcWidth, f->srcHeight, f->flip, static_cast<int>(f->colour), f->anchor);
}

void DrawAllAnimations() {
    for (int id = 0; id < kAnimationSlots; id++) DrawAnimation(id);
}

void SetVisible(int id, bool visible) {
    AnimationSlot* slot = TakenSlotOf(id);
    if (slot != nullptr) slot->visible = visible ? 1 : 0;
}

void SetPosition(int id, int x, int y) {
    AnimationSlot* slot = TakenSlotOf(id);
    if (slot == nullptr) return;
    slot->x = x;
    slot->y = y;
}

void Rewind(int id) {
    AnimationSlot* slot = TakenSlotOf(id);
    if (slot == nullptr) return;
    slot->countdown = slot->ticksPerFrame;
    slot->reverse = 0;
    slot->current = 0;
}

void RewindReverse(int id) {
    AnimationSlot* slot = TakenSlotOf(id);
    if (slot == nullptr) return;
    slot->reverse = 1;
    slot->current = slot->frames.count - 1;
}

void Play(int id) {
    AnimationSlot* slot = TakenSlotOf(id);
    if (slot != nullptr) slot->playing = 1;
}

bool IsPlaying(int id) {
    AnimationSlot* slot = TakenSlotOf(id);
    return slot != nullptr && slot->playing != 0;
}

void ClearAnimation(int id) {
    AnimationSlot* slot = SlotOf(id);
    if (slot != nullptr) ClearSlot(*slot);
}

void ClearAll() {
    if (animationStore == nullptr) return;
    for (AnimationSlot& slot : animationStore->slots) ClearSlot(slot);
}
