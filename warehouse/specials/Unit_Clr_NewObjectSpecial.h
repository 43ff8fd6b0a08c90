#pragma once

// The values of one item's fixed specials (the informational ones or the others): one box per special of
// the item's group, built when the window is prepared, computed specials evaluated as their operands
// change, predefined values picked from the special's list. The server's Clr.SP_SetSpecialsDesObject
// checks and stores them and returns what the item takes from them (name suffix, description, code).

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "formula/Formula.h"

#include <QHash>
#include <vector>

class QLabel;
class QScrollArea;
class TMyDBGrid;
class TMyEdit;
class TForm_Clr_DefaultSpecialValue;

class TForm_Clr_NewObjectSpecial : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_NewObjectSpecial(QWidget *parent = nullptr);

    // Builds the boxes of the group's specials of one set and shows the item's values (or the defaults).
    void pPrepare(int group, int object, bool info);
    // Prepares and shows the window modally; the outputs below tell what was stored.
    void Execute(int group, int object, bool info);

    // The group's code, prefix of the returned special code; the group's name box is filled by the caller.
    QString vCodeGroup;
    TMyEdit *MyEdit_Group;
    // Empty description: nothing was stored (left, refused or failed).
    QString vObjectSpecialName;
    // The suffix the item's values gave before they were stored: the one its name carries now.
    QString vPreviousSpecialName;
    QString vObjectSpecialDes;
    QString vObjectSpecialCode;

    // An item's name with the suffix its values give: the suffix they gave before taken off its end, the new
    // one appended after a space.
    static QString fItemName(const QString &name, const QString &previous, const QString &suffix);

    // The value box of a special (an edit box, or a check box for a logical special), null when none.
    QWidget *fValueControl(int recNo) const;
    // The checks of a confirmation: true when one fails, its message shown and its box focused.
    bool fErrorValue();
    // The current special's predefined value into its box.
    void pTakeListedValue();

    DataSet *ADO_Specials;
    DataSet *ADO_Items;
    DataSet *ADO_Values;
    TMyDBGrid *MyDBGrid_Items;
    TMyDBGrid *MyDBGrid_Values;
    QLabel *Label_Values;
    QLabel *StatusBar;

protected:
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclDeleteExecute() override;
    void AclUndoExecute() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Special
    {
        int recNo = 0;
        int kind = 0;
        QString name;
        bool compulsory = false;
        QVariant minValue, maxValue;
        QWidget *control = nullptr;
        std::optional<formula::Formula> formula; // computed specials
    };
    void pBuildControls();
    void pShowDefaults();
    void pShowValues();
    void pRecompute();
    void pEnterSpecial(const Special &special);
    void pSetLock(bool browse);
    bool fItemListed() const;
    QString fControlValue(const Special &special) const;

    int vRecNo = 0;    // the group
    int vRNObject = 0; // the item
    bool vInfoSpecials = false;
    int vRNSpecial = 0; // the special whose box has the focus
    std::vector<Special> vSpecials;
    QScrollArea *ScrollArea;
    TForm_Clr_DefaultSpecialValue *vValueList;
};
