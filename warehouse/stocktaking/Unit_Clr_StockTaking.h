#pragma once

#include "stocktaking/Unit_Clr_StockTakingData.h"

#include <QStringList>

// The stock-taking's windows, registered for the menus.
void pRegisterStockTakingForms();

class QString;
class QWidget;
struct XlsxWorkbook;

// A workbook of counted quantities the user picks, with at least one sheet; false when none was picked or
// it could not be read (the user told).
bool fPickCountWorkbook(QWidget *parent, XlsxWorkbook &book);

// The message after a count's surplus and shortage documents were issued (RecNo 0 for one not needed).
QString fCountDocumentsMessage(int excess, int lack);
