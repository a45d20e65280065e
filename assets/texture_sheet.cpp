// Texture sheets: a store texture plus the sprite rectangles of its TexturePacker JSON-array
// atlas. ReadAtlas is the whole atlas reader; AddTextureSheet feeds it the embedded bytes.
#include "assets/texture_sheet.h"

#include <cjson/cJSON.h>

#include <cstdlib>
#include <cstring>

#include "app/log_file.h"
#include "assets/asset_table.h"
#include "assets/embedded_resource.h"
#include "assets/texture_store.h"

namespace {
// The member `key` of `object` if it is a number (any letter case in the key), else null.
const cJSON* NumberMember(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItem(object, key);
    return cJSON_IsNumber(item) ? item : nullptr;
}

// True when the element carries a string "filename" and a "frame" object with numeric x, y, w, h.
bool FrameIsComplete(const cJSON* element) {
    if (!cJSON_IsString(cJSON_GetObjectItem(element, "filename"))) return false;
    const cJSON* rect = cJSON_GetObjectItem(element, "frame");
    if (!cJSON_IsObject(rect)) return false;
    return NumberMember(rect, "x") != nullptr && NumberMember(rect, "y") != nullptr &&
           NumberMember(rect, "w") != nullptr && NumberMember(rect, "h") != nullptr;
}

// A zero-filled frame from a complete element. Names longer than 255 characters are cut to 255.
SheetFrame* MakeFrame(const cJSON* element) {
    SheetFrame* frame = new SheetFrame();
    const char* name = cJSON_GetObjectItem(element, "filename")->valuestring;
    strncpy(frame->name, name, sizeof frame->name - 1);
    const cJSON* rect = cJSON_GetObjectItem(element, "frame");
    frame->x = NumberMember(rect, "x")->valueint;  // cJSON cuts fractions toward zero
    frame->y = NumberMember(rect, "y")->valueint;
    frame->w = NumberMember(rect, "w")->valueint;
    frame->h = NumberMember(rect, "h")->valueint;
    return frame;
}

// Pushes the frames of a parsed atlas. Every element is checked first, so a bad atlas adds none.
bool PushFrames(const cJSON* root, PtrArray* frames) {
    const cJSON* list = cJSON_GetObjectItem(root, "frames");
    if (!cJSON_IsArray(list)) return false;
    int count = cJSON_GetArraySize(list);
    for (int j = 0; j < count; j++) {
        if (!FrameIsComplete(cJSON_GetArrayItem(list, j))) return false;
    }
    for (int j = 0; j < count; j++) {
        SheetFrame* frame = MakeFrame(cJSON_GetArrayItem(list, j));
        if (frames->Push(frame) < 0) delete frame;  // not stored: later frames shift down by one
    }
    return true;
}
}  // namespace

bool ReadAtlas(const unsigned char* data, unsigned long size, PtrArray* frames) {
    // The resource bytes carry no terminating NUL, so the parser gets a terminated copy one byte
    // longer. Where unsigned long is as wide as size_t (not on Win64) that length can wrap to 0.
    size_t copyBytes = static_cast<size_t>(size) + 1;
    if (data == nullptr || frames == nullptr || copyBytes == 0) return false;
    char* text = static_cast<char*>(malloc(copyBytes));
    if (text == nullptr) return false;
    memcpy(text, data, size);
    text[size] = '\0';
    cJSON* root = cJSON_Parse(text);  // text after the first complete value is ignored
    bool ok = root != nullptr && PushFrames(root, frames);
    cJSON_Delete(root);
    free(text);
    return ok;
}

bool AddTextureSheet(int id) {
    if (!AddTexture(textureStore, id)) return false;  // AddTexture has logged why
    const TextureAsset& row = kTextureAssets[id];
    LogFile::Write("Add texture sheet %s: ", row.logName);
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    ClearFrames(textureStore, id);
    if (!LockEmbeddedResource(row.atlasId, row.atlasType, &data, &size) ||
        !ReadAtlas(data, size, &textureStore->frames[id])) {
        LogFile::Write("Error!\n\n");
        return false;
    }
    LogFile::Write("OK.\n\n");
    return true;
}

const SheetFrame* GetSheetFrame(int textureId, int index) {
    if (textureStore == nullptr || static_cast<unsigned>(textureId) >= static_cast<unsigned>(kTextureSlots)) {
        return nullptr;
    }
    return static_cast<const SheetFrame*>(textureStore->frames[textureId].Get(index));
}
