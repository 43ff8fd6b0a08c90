#pragma once

// The amount factors of one older shop sale, "ريز عوامل ريالي فروش فروشگاهي": the list of the factors the
// sale holds, the rows of the factor on screen (stored, or as the server values a new one), and the factor
// box to add an optional factor and type its parameter for all rows or for one row. The server values and
// stores everything (StoreFactorsData): the window only chooses the factor and the parameters.

#include <QDialog>
#include <QMap>

class DataSet;
class QLabel;
class QToolButton;
class SqlError;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_StoreDetailBelong : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Sal_StoreDetailBelong(QWidget *parent = nullptr);
    ~TForm_Sal_StoreDetailBelong() override;

    // The sale the window works on; opens nothing.
    void pManagerForm(int refRecNo);
    // Creates the window for sale refRecNo, shows it modally and releases it: whether a factor was stored or
    // deleted.
    static bool ShowForm(int refRecNo);

    TMyEdit *MyEdit_BelongCode;
    TMyEdit *MyEdit_BelongName;
    TMyEdit *MyEdit_Amount;
    QLabel *Label_Amount;
    QToolButton *BitBtn_SelectBelong;
    QToolButton *BitBtn_Amount;
    DataSet *ADO_DefineBelong; // the factors the sale holds
    DataSet *ADO_Exportation;  // the rows of the factor on screen
    TMyDBGrid *MyDBGrid_ListBelong;
    TMyDBGrid *MyDBGrid_Exportation;
    QAction *AclNew;
    QAction *AclEdit;
    QAction *AclDelete;
    QAction *AclOk;
    QAction *AclUndo;
    QAction *AclSelectBelong;
    QAction *AclAmount;
    QAction *AclExit;

    bool vChangeBelong = false;
    int fRefBelong() const { return vRefBelong; }
    bool fEditing() const { return vEditing; }

    void CADO_DefineBelong();
    void AclSearchExecute();
    void AclNewExecute();
    void AclEditExecute();
    void AclDeleteExecute();
    void AclOkExecute();
    void AclUndoExecute();
    void AclSelectBelongExecute();
    void AclAmountExecute();
    // Puts factor belong into the factor box as the one being added (what the pick list's choice does).
    void pChooseBelong(int belong);
    // A row's parameter typed by hand.
    void pSetRowParameter(int radif, const QString &parameter);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pLock(bool editing);
    // A step's refusal told; on a sale another cashier changed since, the offer to read it again.
    void pReadAgainAfter(const SqlError &error);
    void pSetTitle(int indexValue);
    void pLoadFactor(int belong);
    void pShowRows();

    int vRefRecNo = 0;
    int vRefBelong = 0;
    int vIndexValue = 0;
    int vIndexDocumentUse = 0;
    bool vSureAmount = false;
    bool vEditing = false;
    bool vNew = false;
    bool vLoading = false;
    QString vParameter;            // one parameter for all rows, typed
    QMap<int, QString> vRowParams; // parameters typed on single rows
};
