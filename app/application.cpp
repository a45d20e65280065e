// The global application pointer; the entry point creates and deletes the record.
#include "app/application.h"

Application* app = nullptr;

void SetClearColor(float red, float green, float blue, float alpha) {
    app->clearColor[0] = red;
    app->clearColor[1] = green;
    app->clearColor[2] = blue;
    app->clearColor[3] = alpha;
}
