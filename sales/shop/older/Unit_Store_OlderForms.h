#pragma once

// The older shop's windows under their class names, with the class methods the menus call.
void pRegisterStoreOlderForms();
