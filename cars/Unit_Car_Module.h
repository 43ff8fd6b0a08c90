#pragma once

// Offers the car workshop to the layers below at start-up: its windows under their class names, which the
// car menu of the shell opens through the registry.
void pRegisterCarsModule();
