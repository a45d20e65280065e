// The global application pointer; the entry point creates and deletes the record.
#include "app/application.h"

Application* app = nullptr;
