#pragma once

// What the warehouse's definition windows share: a list of the company's rows above the fields of the
// current one, the standard actions in a toolbar, the rights of new, edit and delete, printing the list
// over the window's template (right 31), and the rule that only the primary company creates and deletes.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QPair>
#include <functional>

class QFormLayout;
class QToolBar;
class QToolButton;
class TForm_MultiList;
class TMyDBGrid;
struct ExchangeKind;

struct ClrListSpec
{
    const char *objectName;
    QString caption;
    QString table; // the table the list posts to and whose counter gives keys
    int rightNew = 0;
    int rightEdit = 0;
    int rightDelete = 0;
    QString printTemplate;          // empty: no print action
    bool primaryCompanyOnly = true; // only the primary company creates and deletes rows
};

class TForm_Clr_List : public TFormBase
{
    Q_OBJECT

public:
    DataSet *ADO_List;
    TMyDBGrid *MyDBGrid_List = nullptr;
    QAction *AclPrintPreview = nullptr;
    // Sending the kind's rows to the branch (on a head office) and receiving them (on a branch).
    QAction *AclExportData = nullptr;
    QAction *AclImportData = nullptr;

    void AclPrintPreviewExecute();

protected:
    TForm_Clr_List(const ClrListSpec &spec, QWidget *parent);
    ~TForm_Clr_List() override;

    // The list query, read at once; the grid with its columns (field, caption) below the fields.
    void pOpenList(const QString &sql, const QVariantList &values);
    void pAddGrid(const QList<QPair<QString, QString>> &columns);
    void AclSearchExecute() override;
    void showEvent(QShowEvent *event) override;
    int fRecNo() const;
    // Adds the send and receive actions of the exchange kind (Unit_Clr_MasterExchange) before Exit; the
    // list is read again after either window.
    void pAddExchangeActions(const QString &kindName);
    // The same for a kind of another module (which lives as long as the program).
    void pAddExchangeActions(const ExchangeKind &kind);
    // The "..." action of a box's pick list and the button that shows it.
    QToolButton *fPickButton(QAction *&action, const char *name, const QString &toolTip,
                             const std::function<void()> &run);
    // While a row is entered: the pick list set up by conf (a failing read told), shown; true with the
    // list standing on the chosen row.
    bool fPickRow(TForm_MultiList &list, const std::function<void()> &conf);

    QToolBar *vToolBar;
    QFormLayout *vFieldsLayout;
    ClrListSpec vSpec;
};

// Whether the save failed on the unique index of that name; the caller then shows its duplicate message.
bool fIsUniqueViolation(const QString &error, const char *indexName);
