#pragma once

// Offers the administration windows of users, rights, user groups, access to subsidiary accounts and
// branches to the other modules, under their class names.
void pRegisterAdministrationForms();
