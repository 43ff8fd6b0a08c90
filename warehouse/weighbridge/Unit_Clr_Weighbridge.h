#pragma once

// The weighbridge's windows, registered for the menus.
void pRegisterWeighbridgeForms();
