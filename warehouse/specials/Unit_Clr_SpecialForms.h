#pragma once

// Offers the windows of item attributes and serial numbers under their class names.
void pRegisterSpecialForms();
