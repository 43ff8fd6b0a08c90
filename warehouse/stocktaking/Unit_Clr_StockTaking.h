#pragma once

// The stock-taking's windows, registered for the menus.
void pRegisterStockTakingForms();

class QString;

// The message after a count's surplus and shortage documents were issued (RecNo 0 for one not needed).
QString fCountDocumentsMessage(int excess, int lack);
