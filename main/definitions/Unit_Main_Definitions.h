#pragma once

// Offers the windows of the common definitions to the other modules, under their class names.
void pRegisterDefinitionForms();
