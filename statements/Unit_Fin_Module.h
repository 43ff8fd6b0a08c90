#pragma once

// Offers the statement module to the layers below at start-up: its windows under their class names and the
// entry calls its menu opens them by.
void pRegisterStatementsModule();
