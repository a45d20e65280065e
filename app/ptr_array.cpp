// PtrArray: linear growth, explicit shrinking, and a shared null slot for missing indexes.
#include "app/ptr_array.h"

#include <cstdlib>
#include <cstring>

void* PtrArray::NullSlot = nullptr;

PtrArray::PtrArray() : items(nullptr), count(0), capacity(0), growStep(20) {
    NullSlot = nullptr;
}

// The new block is allocated before the old one is freed, so a false return leaves the array as it
// was. Asking for the present capacity also returns false, and a new growStep given with it is not
// stored.
bool PtrArray::Resize(int newCapacity, int newGrowStep) {
    if (newCapacity <= 0 || newGrowStep <= 0) return false;
    if (items == nullptr) {
        void** block = static_cast<void**>(calloc(static_cast<size_t>(newCapacity), sizeof(void*)));
        if (block == nullptr) return false;
        items = block;
        growStep = newGrowStep;
        count = 0;
        capacity = newCapacity;
        return true;
    }
    if (newCapacity == capacity) return false;
    void** block = static_cast<void**>(calloc(static_cast<size_t>(newCapacity), sizeof(void*)));
    if (block == nullptr) return false;
    // Growing copies every old slot (used and null); shrinking keeps the first newCapacity.
    int keep = newCapacity > capacity ? capacity : newCapacity;
    // calloc has nulled the new block: going from 3 slots to 5 copies 3 and leaves slots 3 and 4
    // null.
    memcpy(block, items, static_cast<size_t>(keep) * sizeof(void*));
    if (count > newCapacity) count = newCapacity;
    free(items);
    items = block;
    growStep = newGrowStep;
    capacity = newCapacity;
    return true;
}

int PtrArray::Push(void* const& item) {
    int index = count;
    bool ok = true;
    if (items == nullptr) {
        ok = Resize(1, 1);
    } else if (count >= capacity) {
        ok = Resize(capacity + growStep, growStep);
    }
    if (!ok) return -1;
    items[count] = item;
    count++;
    return index;
}

// The reference points into the block, so it holds only until a Resize, a growing Push or Release
// frees that block.
void*& PtrArray::Get(int index) {
    if (items != nullptr && index >= 0 && index < count) return items[index];
    NullSlot = nullptr;  // a caller may have written through the shared slot; it must read as null
    return NullSlot;
}

void PtrArray::RemoveAt(int index) {
    if (items == nullptr || index < 0 || index >= count) return;
    // With 4 items, removing index 1 moves 2 pointers down; removing the last one moves none.
    memmove(&items[index], &items[index + 1], static_cast<size_t>(count - index - 1) * sizeof(void*));
    items[count - 1] = nullptr;
    count--;
}

void PtrArray::Clear() {
    if (items != nullptr) {
        for (int i = 0; i < count; i++) items[i] = nullptr;
    }
    count = 0;
}

void PtrArray::Release() {
    if (items != nullptr) {
        free(items);
        items = nullptr;
    }
    // capacity keeps its old value here; Push tests items first, so the next one allocates afresh
    // instead of relying on it.
    count = 0;
}
