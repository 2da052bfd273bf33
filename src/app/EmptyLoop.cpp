/*
 * Asks the device to quit in an update that finds the back key down.
 */
#include "app/EmptyLoop.h"

#include "engine/Device.h"
#include "engine/Input.h"

void EmptyLoop::Update() {
    if (engine::Input::backKeyDown())
        engine::Device::Quit();
}
