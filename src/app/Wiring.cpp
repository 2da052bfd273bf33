/*
 * Adds the registry rows first, then installs the hooks between the layers.
 */
#include "app/Wiring.h"

#include "app/UIRegistry.h"
#include "screens/LayerHooks.h"

void Wiring::Install() {
    UIRegistry::AddGameRows();
    LayerHooks::Install();
}
