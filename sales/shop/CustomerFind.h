#pragma once

// The shop's settings window, "تنظيمات سيستم فروش فروشگاهي", in three tabs: the company's shop settings
// (Sal.Tbl_Store_Setting, written by Sal.SP_Store_SaveSetting), the marks that make sale processes and
// warehouses the shop's (Sal.SP_Store_SetMark), and each user's defaults for a new shop document
// (Sal.SP_Store_SaveDefaultUserInfo, Sal.SP_Store_DeleteDefaultUserInfo). Right 3175 on the server for all
// of it; what the rows name is checked there too.

#include "forms/FormBase.h"

#include <array>

class DataSet;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class TMyDBGrid;
class TMyEdit;

class TfmCustomerFind : public TFormBase
{
    Q_OBJECT

public:
    explicit TfmCustomerFind(QWidget *parent = nullptr);
    ~TfmCustomerFind() override;

    QTabWidget *PageControl;

    // General settings.
    QGroupBox *GroupBox_Settings;
    QButtonGroup *RadioGroup_AutoSend;
    QButtonGroup *RadioGroup_AutoCalc;
    QButtonGroup *RadioGroup_Cursor;
    std::array<QSpinBox *, 6> SpinEdit_Barcode{}; // total, prefix, item, weight whole, weight decimals, check
    QCheckBox *CheckBox_UseWireLess;
    TMyEdit *MyEdit_InsertRecordBarcode;
    QCheckBox *CheckBox_AutoSendToCellar;
    QCheckBox *CheckBox_AutoSendToExr;
    QCheckBox *CheckBox_ShowCellarInRows;
    QCheckBox *CheckBox_FilterObjects;
    QCheckBox *CheckBox_PrintDraft;
    QComboBox *ComboBox_BelongTax;
    QComboBox *ComboBox_BelongToll;
    std::array<QComboBox *, 3> ComboBox_CustomKind{};
    std::array<QLineEdit *, 3> Edit_CustomCaption{};
    std::array<QComboBox *, 3> ComboBox_CustomDefault{};
    QAction *AclEditSetting;
    QAction *AclSaveSetting;
    QAction *AclUndoSetting;

    // Shop processes and warehouses.
    DataSet *ADO_Processes;
    DataSet *ADO_Cellars;
    TMyDBGrid *MyDBGrid_Processes;
    TMyDBGrid *MyDBGrid_Cellars;

    // Users' defaults.
    DataSet *ADO_DefaultUserInfo;
    TMyDBGrid *MyDBGrid_DefaultUserInfo;
    QLabel *Label_UserName;
    TMyEdit *MyEdit_CustomerCode;
    QLabel *Label_CustomerName;
    QComboBox *ComboBox_Cellar;
    QComboBox *ComboBox_StoreCash;
    QComboBox *ComboBox_Seller;
    QComboBox *ComboBox_SaleCenter;
    QComboBox *ComboBox_SaleMethod;
    QComboBox *ComboBox_DeliverySite;
    QComboBox *ComboBox_Process;
    QComboBox *ComboBox_AccCash;
    QButtonGroup *RadioGroup_ReceiptMethod;

    // The settings row into the controls; the tab locked.
    void CADO_Setting();
    void AclEditSettingExecute();
    void AclSaveSettingExecute();
    void AclUndoSettingExecute();
    // Marks (on) or unmarks the current process (kind 1) or warehouse (kind 2; the marked are listed, an
    // addition picks others) and reads its list again.
    void pSetMark(int kind, bool on);
    // The company's warehouses not yet the shop's, several chosen (none when there are none, said why).
    QList<int> fPickCellars();
    void CADO_Marks();
    // A new defaults row for the user (after the user was picked).
    void pNewDefaults(int userId, const QString &userName);
    // The key of the customer of the typed code (0 when none); its name into the label.
    int fRefCustomer();
    // The drop-downs of the defaults read again; the shop cash boxes are those of vUserId.
    void pListChoices();
    void pListUserBoxes();
    int vUserId = 0;

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    QWidget *fGeneralTab();
    QWidget *fMarksTab();
    QWidget *fDefaultsTab();
    void pLockSettings(bool browse);
    void pListCustomDefaults(int item);
    bool vSettingsEditing = false;
    // The settings' version read with them (0 for none stored): their save sends it back.
    QVariant vSettingVersion;
    int vSavedId = 0;
};
