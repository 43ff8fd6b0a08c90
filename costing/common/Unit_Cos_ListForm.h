#pragma once

// The shape of costing's one-table windows: the toolbar, the fields, and the list below them, which
// browses while the fields edit.
// TForm_Cos_DriverForm: the two driver windows (costing's own drivers and the ledger allocation's), a name
// each under the drivers' rights 555 new, 556 edit, 557 delete, which the table holds on the server.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QPair>
#include <QSize>

class QAction;
class QFormLayout;
class TMyDBGrid;
class TMyEdit;

class TForm_Cos_ListForm : public TFormBase
{
    Q_OBJECT

public:
    using TFormBase::TFormBase;

protected:
    TMyDBGrid *fBuildListForm(const QList<QAction *> &actions, QFormLayout *fields, DataSet *list,
                              const QList<QPair<QString, QString>> &columns, const QString &gridName,
                              QSize size);
};

class TForm_Cos_DriverForm : public TForm_Cos_ListForm
{
    Q_OBJECT

public:
    ~TForm_Cos_DriverForm() override;

    TMyEdit *MyEdit_NamePortion;
    TMyDBGrid *MyDBGrid_ListPortion = nullptr;
    DataSet ADO_DefinePortion;

protected:
    // key: the drivers' key column, shown as their code; the fields hold the name, and a window adds
    // its own rows to vDriverFields and opens ADO_DefinePortion through its data twin before
    // pBuildDriverForm lays out the list.
    TForm_Cos_DriverForm(QWidget *parent, const QString &key, int nameLength);
    void pBuildDriverForm();
    bool fErrorInsert() override;
    void pDone(Verb verb) override;

    QFormLayout *vDriverFields;

private:
    QString vKey;
};
