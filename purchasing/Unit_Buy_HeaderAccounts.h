#pragma once

#include <QString>

class QWidget;

// A purchase document header's cost centre (detail kind 4) or project (kind 5), alike in the purchase
// invoice and the service purchase windows.
namespace BuyHeaderAccounts {

struct Found
{
    int key = 0;
    QString name;
    int group = 0;
};

// The company's active account of the kind with the typed code, read as the user (the save takes only
// those); nothing found, or a read the server refused (said to the user), gives key 0.
Found fFind(int kind, const QString &code);
// The code of an account of the kind the user picks, or empty when none was chosen.
QString fPick(QWidget *owner, int kind);

} // namespace BuyHeaderAccounts
