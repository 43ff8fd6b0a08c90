-- The voucher species the system owns, kept once here: every company has them, those that exist now from
-- this patch and those made later from the company trigger (objects/accounting/dbo.Trg_Acc_CompanySpecies.sql). A company
-- that already holds the number or the name keeps its own row.
CREATE TABLE IF NOT EXISTS Tbl_Acc_SystemDocumentSpecies (
    RecNo integer PRIMARY KEY,
    NameDocumentSpecies varchar(50) NOT NULL
);
INSERT INTO Tbl_Acc_SystemDocumentSpecies (RecNo, NameDocumentSpecies) VALUES
    (100, 'عمومی'), (101, 'بستن حسابها'), (102, 'سنداختتاميه'), (103, 'سندافتتاحيه'), (104, 'اسناد خريد'),
    (105, 'اسناد فروش'), (106, 'حقوق ودستمزد'), (108, 'تعديلات سنواتي'), (109, 'اصلاح طبقه بندي'),
    (111, 'اسناد خزانه داری'), (112, 'اسناد انبار'), (113, 'اموال و دارایی ثابت'),
    (114, 'اسناد برگشت از فروش'), (115, 'سند تسهیم'), (116, 'سند تسعیر'), (117, 'تسهیلات'),
    (118, 'سفارشات خرید'), (119, 'تدارکات و خريد کالا ،خدمات'), (120, 'اسناد در جریان ساخت'),
    (200, 'اصلاحات طبقه بندي صورتهاي مالي')
ON CONFLICT (RecNo) DO NOTHING;
GRANT SELECT ON Tbl_Acc_SystemDocumentSpecies TO tarvanel_user;

INSERT INTO Tbl_Acc_DefineDocumentSpecies (Company, RecNo, NameDocumentSpecies, NameDocumentSpeciesLatin, NoDelete)
SELECT c.CompanyID, s.RecNo, s.NameDocumentSpecies, '', 1
  FROM Tbl_Main_DefineCompany c CROSS JOIN Tbl_Acc_SystemDocumentSpecies s
ON CONFLICT DO NOTHING;
