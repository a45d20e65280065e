// PtrArray: the growable, ordered array of untyped pointers that holds every list of the game.
// It never owns what it points to; owners delete their elements before Clear or Release.
#pragma once

struct PtrArray {
    void** items;  // storage block; null while the array has no storage
    int count;     // slots in use: 0 to count-1
    int capacity;  // slots in the block
    int growStep;  // slots added when Push finds the array full

    static void* NullSlot;  // shared cell handed out by Get for an index without a slot

    PtrArray();

    bool Resize(int newCapacity, int newGrowStep);
    int Push(void* const& item);  // index of the stored pointer, or -1
    void*& Get(int index);
    void RemoveAt(int index);
    void Clear();
    void Release();
};
