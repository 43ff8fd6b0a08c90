#pragma once

// One Moein account of the sales account maps, as its windows show it: the code (typed, or picked from the
// company's active Moein accounts), a pick button and the account's name. recNo() is the account the code
// names among the active ones, 0 for none, so an erased code or one that names no active account saves as
// none; the server checks the same.

#include <QObject>

class QGridLayout;
class QLabel;
class QToolButton;
class QWidget;
class TMyEdit;

class TSal_MoeinBox : public QObject
{
    Q_OBJECT

public:
    // number names the controls: MyEdit_CodeMoein<number>, BitBtn_<number>, MyEdit_NameMoein<number>;
    // pickTitle is the pick list's title.
    TSal_MoeinBox(int number, QWidget *parent,
                  const QString &pickTitle = QStringLiteral("ليست حسابهاي معین"));

    TMyEdit *MyEdit_Code;
    QToolButton *BitBtn_Pick;
    TMyEdit *MyEdit_Name;
    QLabel *Label_Caption = nullptr;

    int recNo() const { return vRecNo; }
    // Shows the account of that key (0 or one not active: empty).
    void setRecNo(int recNo);
    void clear();
    // In a grid row: caption, code, pick button, name.
    void addTo(QGridLayout *grid, int row, const QString &caption);
    void setVisible(bool visible);
    // The pick writes the chosen account into the box; the caller decides when picking is possible.
    void setPickEnabled(bool enabled);

Q_SIGNALS:
    void picked(int recNo);

private:
    void pLookUp();
    int vRecNo = 0;
};

// The sales accounting windows' registration (the sale account groups with their items and accounts per
// method and process, the factors' accounts, the detail codes of goods and customer groups).
void pRegisterSalAccountForms();
