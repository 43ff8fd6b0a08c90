#pragma once

// The frame of a costing window that edits one station's lines of a standard period in its working lines:
// the period and station pickers with the period's caption, the lines' grid, their reload by the window's
// form code, and the save, edit, undo and delete that each window points at its own table and server save.

#include "common/Unit_Cos_Function.h"
#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <functional>

class QLabel;
class QTabWidget;
class QLayout;
class QToolBar;
class TMyDBGrid;

class TForm_Cos_StationLines : public TFormBase
{
    Q_OBJECT

public:
    ~TForm_Cos_StationLines() override;

    void pSetPeriod(int period, const QString &name);
    void pSetStation(int station, const QString &name);
    // Reloads the lines (none without a period and a station) and locks; false after the message.
    bool fReload();

    const int Window;
    QAction *AclDeleteAll = nullptr;
    int vRNPeriod = 0;
    int vRNStation = 0;
    QLabel *Label_Period;
    QLabel *Label_Caption;
    QLabel *Label_Station;
    QToolBar *ToolBar_Station;
    TMyDBGrid *MyDBGrid_Lines = nullptr;
    DataSet ADO_TempOperation;
    // The pages «ورود اطلاعات» and, once the window names its list kind, «لیست اطلاعات ثبت شده»: the
    // stations of the period with the window's entries (dbo.SP_Cos_StationInformationList), read again with
    // the lines; a double click there takes the station into the entry page.
    QTabWidget *PageControl = nullptr;
    TMyDBGrid *MyDBGrid_StationList = nullptr;
    DataSet ADO_StationList;
    void pRefreshStationList();

protected:
    // deleteTable and deleteKey name the saved rows a line's RecNo is the key of; the fields are those typed.
    TForm_Cos_StationLines(QWidget *parent, int window, const QString &deleteTable, const QString &deleteKey,
                           const QStringList &typedFields);
    // The grid over the lines with its columns (field, title).
    TMyDBGrid *fLinesGrid(const QList<QPair<QString, QString>> &columns);
    // Lays the window out: the station bar, the period's caption, what the window adds above the grid, the
    // grid and the actions' bar (the window's own actions after the save and undo).
    void pLayOut(const QList<QWidget *> &above, QLayout *aboveLayout = nullptr,
                 const QList<QAction *> &extra = {});
    // The window's server save of its lines, inside the save's transaction.
    virtual void pSaveLines() = 0;
    // Before the save: the lines' own corrections.
    virtual void pBeforeSave() {}
    virtual void pAfterReload() {}
    virtual void pPeriodChanged() {}
    // What the window's reload asks beyond its period and station (its kind of rows, actual or standard).
    virtual void pPrepareFetch(CosFetch &) {}
    // The fields typed in the grid, when the window's mode changes them.
    void pSetTypedFields(const QStringList &fields) { vTypedFields = fields; }
    // Shows the station list of the kind; formTag and actual give the window's own arguments at each reading.
    void pStationList(int listKind, std::function<int()> formTag = {}, std::function<bool()> actual = {});
    // The record version (family, and the record's key from the window's period or station) of the rows the
    // window saves, read before each reload of its lines; fLinesVersion() is the one its save sends back.
    void pVersioned(const QString &family, const std::function<QStringList()> &key);
    QVariant fLinesVersion() const { return vLinesVersion; }
    // For a window whose lines are the period's alone: no station is asked.
    void pWithoutStation();
    // Unlocks for typing (after new lines were added, or for an edit).
    void pUnlock(bool isNew);
    // The next line number of the window's lines.
    int fNextRow();
    // The lines to Excel under right 30, titled and named "لیست " + the caption.
    QAction *fExportAction(const QString &caption);
    // «حذف همه»: under the delete right, after fInUse on the current line and the question, every saved row
    // of the period at the station (stationColumn: the table's column of the window's station).
    QAction *fDeleteAllAction(const QString &stationColumn = QStringLiteral("RNStation"));

    void showEvent(QShowEvent *event) override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void AclDeleteExecute() override;

private:
    QString vDeleteTable;
    QString vDeleteKey;
    QString vDeleteAllStation;
    QStringList vTypedFields;
    bool vOpened = false;
    int vListKind = 0;
    std::function<int()> vListFormTag;
    std::function<bool()> vListActual;
    bool vNeedsStation = true;
    QString vVersionFamily;
    std::function<QStringList()> vVersionKey;
    QVariant vLinesVersion;
};
