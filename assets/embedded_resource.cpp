// Embedded resource lookup by (id, type). On Windows the executable's own resource section
// answers; elsewhere the table generated from resources/vantrosk.rc. A table selected with
// SetResourceTable answers on every platform, so fixtures go through the same lookup.
#include "assets/embedded_resource.h"

#include <cctype>

#ifdef _WIN32
// windows.h stays inside this file: it defines DrawText and PlaySound as macros.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {
const ResourceTable* selectedTable = nullptr;  // null: the executable's own resources

// String types compare without regard to letter case, as the Windows resource functions do,
// so a lookup that works here works the same in the Windows build.
bool SameTypeName(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; a++, b++) {
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) {
            return false;
        }
    }
    return *a == *b;
}

bool SameType(const ResourceType& a, const ResourceType& b) {
    if (a.name == nullptr || b.name == nullptr) return a.name == b.name && a.number == b.number;
    return SameTypeName(a.name, b.name);
}

bool LookUpInTable(const ResourceTable& table, int id, ResourceType type, const unsigned char** data,
                   unsigned long* size) {
    for (int i = 0; i < table.count; i++) {
        const EmbeddedResource& entry = table.entries[i];
        if (entry.id != id || !SameType(entry.type, type)) continue;
        if (entry.data == nullptr || entry.size == 0) return false;
        *data = entry.data;
        *size = entry.size;
        return true;
    }
    return false;
}

#ifdef _WIN32
bool LookUpInModule(int id, ResourceType type, const unsigned char** data, unsigned long* size) {
    LPCSTR typeName = type.name != nullptr ? type.name : MAKEINTRESOURCEA(type.number);
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), typeName);
    if (found == nullptr) return false;
    HGLOBAL loaded = LoadResource(nullptr, found);
    if (loaded == nullptr) return false;
    const void* locked = LockResource(loaded);
    if (locked == nullptr) return false;
    DWORD bytes = SizeofResource(nullptr, found);
    if (bytes == 0) return false;
    *data = static_cast<const unsigned char*>(locked);
    *size = static_cast<unsigned long>(bytes);
    return true;
}
#endif
}  // namespace

void SetResourceTable(const ResourceTable* table) {
    selectedTable = table;
}

bool LockEmbeddedResource(int id, ResourceType type, const unsigned char** data, unsigned long* size) {
    if (data == nullptr || size == nullptr) return false;
    if (selectedTable != nullptr) return LookUpInTable(*selectedTable, id, type, data, size);
#ifdef _WIN32
    return LookUpInModule(id, type, data, size);
#else
    return LookUpInTable(gameResources, id, type, data, size);
#endif
}
