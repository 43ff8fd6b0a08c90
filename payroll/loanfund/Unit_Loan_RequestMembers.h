#pragma once

// What the loan and insurance request windows share below their panels: the request list with its filter
// boxes, the choice between every request and the members' own and the search by request number, and the
// fund's members with their two filters and their data.
//
// Four tabs: «لیست درخواست ها» (the request list, its status and insert-method boxes, for insurance also
// the type boxes, none ticked: all; insurance keeps settled requests and claims always listed), «لیست
// پرسنل» (the fund's members of View_Loan_Personnel, by «پرسنل فعال»/«پرسنل غیر فعل»/«همه پرسنل» and by
// «پرسنل دارای درخواست»/«پرسنلی بدون درخواست»/«همه پرسنل » over the window's own request table), «مشخصات
// پرسنل» (the current member's data, read only but for its personnel and national codes) and «اقساط» (the
// shown request's instalments and their booklet). On the tabs' line: «همه درخواست ها» or «درخواست های
// پرسنل» (only the member list's member's requests, read again as the member list moves) and «جستجوی شماره
// درخواست:» (Enter: the listed request of that number, Id for loans, RequestNo for insurance; an unknown
// one changes nothing). With every request listed the member list follows the request shown; a double
// click on a member lists its requests; a new request takes the member chosen in the list. On the member's
// data, Enter in «کـد پرسـنلي:» lists every member («همه پرسنل ») and shows the member of that code (as a
// number), in «شماره ملی:» the member of that national code (the insurance window also listing every
// member first, the loan window among those listed); a member not listed clears the member's fields. The
// insurance window's member list has «تنظیمات نوار جستجو:» («نوار جستجو غیر فعال», «نوار جستجو فعال»):
// the grid's filter bar shown or hidden (one grid, not a second one).
//
// Both request windows are one page each: the request panel above, these tabs beneath it (not a request
// page and a list page), so that the lists show several rows at 1366x768; every request is listed when
// the window opens.

#include <QList>
#include <QTabWidget>
#include <QVariantList>

class DataSet;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class TMyDBGrid;

class TLoanRequestMembers : public QTabWidget
{
    Q_OBJECT

public:
    // A filter group: its boxes' captions, each box standing for its position in the group.
    struct Group
    {
        const char *name;
        QStringList captions;
    };
    // requests: the table whose rows make a member one "دارای درخواست"; the request grid goes on the first
    // page under the filter groups. insurance: the insurance window's lists, with the search bar settings
    // («تنظیمات نوار جستجو») and a national code looked up among every member, as a personnel code is.
    TLoanRequestMembers(const QString &requests, const QList<Group> &groups, TMyDBGrid *requestGrid,
                        QWidget *parent, bool insurance = false);

    // The ticked positions of each group as integer arrays (null when none is ticked: no filter), then the
    // member whose requests alone are listed (null when every request is).
    QVariantList fFilterValues() const;
    // A request list's bound values: the company, then each filter value twice (null filters while the
    // pages are not made yet, for that many groups).
    static QVariantList fListValues(const TLoanRequestMembers *pages, int groups);
    // The member current in the member list (its RecNoPersona; 0 when none).
    int fMember() const;
    // The member list moved to a request's member, when it is listed.
    void pLocateMember(int recNoPersona);
    // The members again under the two filters.
    void pReadMembers();
    // Enter in the member data's «کـد پرسـنلي:» (column PersonelCode, compared as numbers, every member
    // listed first) or «شماره ملی:» (NationalCode): the member found shown, else its fields cleared.
    bool fFindMember(const QString &column, const QString &text);

    QList<QList<QCheckBox *>> CheckBox_Groups;
    QRadioButton *RadioButton_All;
    QRadioButton *RadioButton_Member;
    QLineEdit *MyEdit_SearchRequest;
    // «پرسنل فعال», «پرسنل غیر فعل», «همه پرسنل»; «پرسنل دارای درخواست», «پرسنلی بدون درخواست», «همه پرسنل ».
    QList<QRadioButton *> RadioButton_Active, RadioButton_Requests;
    DataSet *ADO_Members;
    TMyDBGrid *MyDBGrid_Members;
    // «نوار جستجو غیر فعال» / «نوار جستجو فعال»: the member grid's filter bar (insurance only).
    QComboBox *ComboBox_SearchBar = nullptr;
    QLineEdit *MyEdit_MemberPersonelCode, *MyEdit_MemberNationalCode;

Q_SIGNALS:
    // A filter box or the choice of the listed requests changed (or the member moved while only the
    // member's requests are listed): the request list is to be read again.
    void filterChanged();
    // Enter in "جستجوی شماره درخواست:".
    void searchRequested(const QString &number);
    void memberChanged(int recNoPersona);

private:
    void pShowMember();
    QString vRequests;
    bool vInsurance;
    bool vReading = false;
    QList<QLineEdit *> vMemberFields;
};
