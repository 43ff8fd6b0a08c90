#pragma once

// The lists that loan requests and complementary insurance enrolments are managed from: the company's
// personnel below, the chosen person's requests above with what is repaid and what remains, and the
// actions that open the request's dialog to enter (right 677 / 686), change (678 / 687), show or delete
// (679 / 688) a request, send every request of the persons the filter shows to a workbook and read
// requests from one. The dialog and its schedule are the kind's own; the server's save holds the rules.
//
// An instalment the work record took opens a restricted edit. The export of every request of the persons the
// filter shows goes through the shared export window; fWriteExport writes the plain list, rows from the
// fourth. The request's dialog of either kind derives from TFee_RequestDialog (the person, the tool bar, the
// save through the kind's function). Not here: a pick list in place of the kind, fund and guarantor lists.

#include "forms/FormBase.h"
#include "loans/Unit_Fee_RequestHubData.h"

#include <QDialog>
#include <functional>

class DataSet;
class QJsonArray;
class QJsonObject;
class QLabel;
class QToolBar;
// Loan requests (list right 676): new, edit, delete, and the workbook import under new; complementary
// insurance enrolments (list right 685): new, edit, delete, import.
static constexpr int RightLoanRequestNew = 677;
static constexpr int RightLoanRequestEdit = 678;
static constexpr int RightLoanRequestDelete = 679;

static constexpr int RightComInsNew = 686;
static constexpr int RightComInsEdit = 687;
static constexpr int RightComInsDelete = 688;
static constexpr int RightComInsImport = 14121;

class TMyDBGrid;
class TFee_RequestDialog;

class TFee_RequestHub : public TFormBase
{
    Q_OBJECT

public:
    enum class Mode
    {
        New,
        Edit,
        Restricted, // an instalment is taken by the work record: only some fields change
        View
    };
    TFee_RequestHub(bool loan, QWidget *parent = nullptr);
    ~TFee_RequestHub() override;

    DataSet *ADO_PersonelList;
    DataSet *ADO_Request;
    TMyDBGrid *MyDBGrid_PersonelList;
    TMyDBGrid *MyDBGrid_RequestList;
    QAction *AclView;
    QAction *AclExportTo;
    QAction *AclImportFromExcel;

    // The current person and request (0 when none), and the kind of request listed.
    QString fPerson() const;
    FeeRequestKind fKind() const
    {
        return vLoan ? FeeRequestKind::Loan : FeeRequestKind::ComplementaryInsurance;
    }
    int fRequest() const;
    // Reads the chosen person's requests again, on the request numbered when given.
    void pReadRequests(int request = 0);

    void AclViewExecute();
    void AclExportToExecute();
    void AclImportFromExcelExecute();
    // The export's rows as the plain list writes them (title on row 1, captions on row 3, rows from row 4,
    // the import's own layout); false with the reason.
    bool fWriteExport(const QString &path, QString &error);
    // The import of a workbook's file; false when nothing was stored (the user was told why: the rows
    // refused in a list under «عملیات ورود اطلاعات با خطاهایی همراه بوده است», with their row, the cells the
    // kind's rows are known by and the reason). «در حال خواندن اطلاعات فایل» shows while the file is read.
    bool fImportFile(const QString &path);
    QLabel *Label_Reading = nullptr;

protected:
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    // The kind's own: its dialog, its export's columns, its import's columns and right.
    virtual TFee_RequestDialog *fDialog() const = 0;
    // Fills the kind's dialog for the mode and shows it; true when it saved.
    bool fShowDialog(Mode mode);
    virtual QList<QPair<QString, QString>> fExportColumns() const = 0;
    virtual QList<std::pair<QString, QString>> fImportColumns() const = 0;
    // The import's columns A to the last, each read under its own letter.
    static QList<std::pair<QString, QString>> fLetterColumns(char last);
    virtual int fImportRight() const = 0;
    // Lays the window out with the request grid's columns and opens the lists; the kind's constructor
    // calls it last.
    void pBuild(const QList<QPair<QString, QString>> &requestColumns);
    bool vLoan;

private:
    void pPersonMoved();
    // The rows refused (Row, A, F, G, Error each).
    void pShowRefusedRows(const QJsonArray &refused);
    // Whether the work record took an instalment of the current request (status 1).
    bool fTaken() const;
    // The export's rows: every request of the persons the list shows.
    DataSet *fExportRows();
};

// The dialog of one request, the same for both kinds: the person it is for, the tool bar (the save, the
// kind's schedule, undo) and the save of the request with its schedule in one call of the kind's server
// function (company, person, request, whether new, the fields, the schedule), which holds the rules.
class TFee_RequestDialog : public QDialog
{
    Q_OBJECT

public:
    TFee_RequestDialog(TFee_RequestHub *list, const QString &name, const QString &title);

    // Fills the dialog for the mode from the list's current person and request.
    virtual void pLoad(TFee_RequestHub::Mode mode) = 0;
    // The checks and the save of the request with its schedule; true when saved.
    virtual bool AclOkExecute() = 0;

    QLabel *Label_Personel;
    QAction *AclOk;

protected:
    // The tool bar with the save (F2, titled okText), the schedule's action and undo.
    QToolBar *fToolBar(const QString &okText, const QString &scheduleName, const QString &scheduleText,
                       const std::function<void()> &schedule);
    // The start of every load: the mode, and the person shown.
    void pLoadPerson(TFee_RequestHub::Mode mode);
    // Saves through the kind's function; true when saved, else the server's refusal was shown.
    bool fSaveRequest(const QJsonObject &data, const QString &schedule);

    TFee_RequestHub *vList;
    TFee_RequestHub::Mode vMode = TFee_RequestHub::Mode::View;
    QVariant vVersion; // the request's version as the list read it; a change sends it
};
