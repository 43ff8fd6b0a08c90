#pragma once

// The frame the insurance branches and the tax offices windows share: a list of offices keyed by CodeArm in
// the window's key table, each with its name, code, city of the company's geography (its telephone prefix
// shown), telephone, address and linked company account; the verbs' tool bar above the fields and the
// list. Each window creates its fields in its own order through these helpers and binds them itself.

#include "forms/FormBase.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPlainTextEdit;
class TMyDBGrid;
class TMyEdit;

class TFee_DefineArmForm : public TFormBase
{
    Q_OBJECT

public:
    TFee_DefineArmForm(QWidget *parent, const QString &name, const QString &title, const QString &keyTable,
                       int rightNew, int rightEdit, int rightDelete);
    ~TFee_DefineArmForm() override;

    TMyDBGrid *MyDBGrid_ListArm = nullptr;
    TMyEdit *MyEdit_NameArm = nullptr;
    TMyEdit *MyEdit_NoArm = nullptr;
    QComboBox *ComboBox_City = nullptr;
    QLabel *Label_PreNumber = nullptr;
    TMyEdit *MyEdit_TeleArm = nullptr;
    QPlainTextEdit *Memo_AddressArm = nullptr;
    QComboBox *ComboBox_Company = nullptr;
    int vCodeArm = 0;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

    TMyEdit *fArmEdit(const char *name, int length, bool digits);
    // The city box with its telephone prefix beside it.
    void pMakeCity();
    // The address and the company account, then the cities and accounts read into their boxes.
    void pMakeAddress();
    // The telephone with the city's prefix, as a form row.
    QHBoxLayout *fPhoneRow();
    // The tool bar, the fields above and the list; the bound fields, the address and the extras edit.
    void pLayOut(QLayout *top, const QList<QWidget *> &moreEdit = {});
};
