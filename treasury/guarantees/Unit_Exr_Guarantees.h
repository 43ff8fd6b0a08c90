#pragma once

// Registers the guarantee-letter windows under their class names.
void pRegisterGuarantees();
