// Embedded resources: every asset lives inside the executable and is found by (id, type).
// On Windows this is the executable's resource section; elsewhere a table generated
// from the same resource script at build time.
#pragma once

// A resource type: a string type ("PNG", "WAVE") or, when name is null, a numeric one (10 raw data).
struct ResourceType {
    const char* name;
    int number;
};

struct EmbeddedResource {
    int id;
    ResourceType type;
    const unsigned char* data;  // read-only for the whole run
    unsigned long size;
};

struct ResourceTable {
    const EmbeddedResource* entries;
    int count;
};

// The table generated from resources/vantrosk.rc (linked into the executable).
extern const ResourceTable gameResources;

// Selects the table the lookup reads; null selects gameResources again. Tests use it for fixtures.
void SetResourceTable(const ResourceTable* table);

// Read-only bytes of a resource. False when it is missing or empty; nothing is logged here.
bool LockEmbeddedResource(int id, ResourceType type, const unsigned char** data, unsigned long* size);
