#pragma once

// The salary and wage costs of a station and period, forecast or actual (pManagerForm): the contractors'
// wages or the personnel's, per organisation unit and post, a line per wage account with its monthly amount
// and the period's months, edited in the window's working lines (form code 3) and saved by the server
// (rights 402 new, 403 change, 404 delete held by the tables). In the actual mode the lines come from the
// payslips or vouchers of the period and are saved as soon as they are read; nothing is typed.
// The tab «دستمزد پیمانکاران» shows the contractors' lines, «دستمزد پرسنل» the organisation rows (unit, post,
// «تعداد پرسنل فعال», one per unit and post of the working lines) above the current row's lines; a people
// count typed on a row is every line's of its post, and a line's total is its monthly amount times the
// period's months times its people. «جمع هزینه واحد سازمانی:» sums the totals of the lines shown, «جمع پیش
// بینی هزینه:» their monthly amounts, «جمع  هزینه کل ایستگاه:» what the station keeps of the mode and kind.
// The station, «شعبه :» (the branch new lines stand on, none or one the user is attached to;
// dbo.Trg_Cos_SalaryOrganizationArm holds it for every writer) and the period stay when the tab changes.
// «کپی» remembers the shown station's forecast and «چسباندن» on another station brings its kept lines as new
// lines there, saved like typed ones; «کپي اطلاعات» remembers the current organisation row and
// «چسباندن(انتقال)» brings its lines as new lines of the current row, with its people (an account the post
// already has keeps its own line). Each open window keeps its working lines under a tag of its own, so the
// forecast and the actual windows work side by side; the actual lines (dbo.Fun_Cos_ActualWageLines) are kept
// as soon as they are read, their period total exactly.

#include "basedata/Unit_Cos_EstimatCostOverhead.h"

class QComboBox;
class QLabel;

class TForm_Cos_EstimatCosSalary : public TForm_Cos_EstimatCostOverhead
{
    Q_OBJECT

public:
    explicit TForm_Cos_EstimatCosSalary(QWidget *parent = nullptr);

    void pManagerForm(bool actual);
    // The contractors' wages (true, the tab «دستمزد پیمانکاران») or the personnel's («دستمزد پرسنل»), the
    // kind of row shown and saved.
    void pSetContractors(bool contractors);
    // A personnel line's organisation unit and post (the post's people) for the lines added after it.
    void pSetPost(int unit, int post);

    bool vActual = false;
    bool vContractors = false;
    // «شعبه :» the branch new rows stand on: none, or one the user is attached to.
    QComboBox *ComboBox_Arm;
    // The personnel's organisation rows, one per unit and post of the lines with its people
    // (typed here while editing, every line of the post following), and the line grid showing the
    // current row's lines only.
    DataSet ADO_Organization;
    TMyDBGrid *MyDBGrid_Organization;
    // «جمع هزینه واحد سازمانی:» the lines shown, «جمع  هزینه کل ایستگاه:» what the station keeps of the
    // mode and kind; «جمع پیش بینی هزینه:» (Label_Total) the monthly amounts of the lines shown.
    QLabel *Label_UnitTotal;
    QLabel *Label_StationTotal;
    void pShowTotals();
    // «کپی»: remembers the shown station's forecast; «چسباندن», on another station, brings its lines as new
    // lines of this one (saved like typed ones).
    QAction *AclCopy;
    void pCopyOrPaste();
    // «کپي اطلاعات» remembers the current organisation row; «چسباندن(انتقال)» brings its lines as new lines
    // of the current row, with its people, and forgets the source.
    QAction *AclCopyLines;
    QAction *AclPasteLines;
    void pCopyLines();
    void pPasteLines();
    // Makes the organisation row of the unit and post current (the first when there is none).
    void pShowOrganization(int unit, int post);

protected:
    void AclNewExecute() override;
    void AclEditExecute() override;
    void pSaveLines() override;
    void pBeforeSave() override;
    void pPrepareFetch(CosFetch &fetch) override;
    void pAfterReload() override;
    void pShowTotal() override;
    bool fCountsPeople() const override { return true; }

private:
    // The lines follow the current organisation row; a people count typed there reaches its lines.
    void pFollowOrganization();
    void pSpreadPeople();
    int fCurrentUnit() const;
    int fCurrentPost() const;
    QWidget *vEntry = nullptr;
    QWidget *Page_Contractors = nullptr;
    QWidget *Page_Personnel = nullptr;
    int vUnit = 0;
    int vPost = 0;
    int vCopyStation = 0;
    int vCopyPeriod = 0;
    bool vLinesCopied = false;
    int vLinesUnit = 0;
    int vLinesPost = 0;
    bool vSaving = false;
    bool vReadingOrganization = false;
};
