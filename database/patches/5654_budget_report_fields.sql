-- The field tree of the quantity and amount report, per kind of report (1 the forecasts against sales and
-- warehouse documents, in quantities and rials; 0 the budget vouchers against the accounting vouchers): folders
-- (Kind 0), the fields rows are made of (Kind 1, FieldName the report function's name of it) and the figures
-- shown per fiscal year (Kind 2). The report's functions take only the fields listed here, and a saved report
-- only its kind's. Nothing read the earlier rows.
DROP TABLE IF EXISTS dbo.Tbl_Bud_ReportField;
CREATE TABLE dbo.Tbl_Bud_ReportField (
    RecNo integer PRIMARY KEY,
    TypeReport smallint NOT NULL CHECK (TypeReport IN (0, 1)),
    Parent integer NOT NULL DEFAULT 0,
    FieldName varchar(100) NOT NULL,
    Caption varchar(200) NOT NULL,
    Kind smallint NOT NULL CHECK (Kind IN (0, 1, 2)),
    UNIQUE (TypeReport, FieldName)
);
INSERT INTO dbo.Tbl_Bud_ReportField (RecNo, TypeReport, Parent, FieldName, Caption, Kind) VALUES
    (100, 0, 0, 'Chart', 'سرفصل بودجه', 0),
    (101, 0, 100, 'CodeGroup', 'کد گروه', 1),
    (102, 0, 100, 'NameGroup', 'عنوان گروه', 1),
    (103, 0, 100, 'CodeTotal', 'کد کل', 1),
    (104, 0, 100, 'NameTotal', 'عنوان کل', 1),
    (105, 0, 100, 'CodeMoein', 'کد معین', 1),
    (106, 0, 100, 'NameMoein', 'عنوان معین', 1),
    (110, 0, 0, 'Centres', 'مرکز و فعالیت', 0),
    (111, 0, 110, 'CodeCostCenter', 'کد مرکز مسئولیت', 1),
    (112, 0, 110, 'NameCostCenter', 'عنوان مرکز مسئولیت', 1),
    (113, 0, 110, 'CodeProject', 'کد فعالیت', 1),
    (114, 0, 110, 'NameProject', 'عنوان فعالیت', 1),
    (120, 0, 0, 'Others', 'سایر', 0),
    (121, 0, 120, 'CodeArm', 'کد شعبه', 1),
    (122, 0, 120, 'NameArm', 'عنوان شعبه', 1),
    (123, 0, 120, 'Name', 'دوره', 1),
    (124, 0, 120, 'NameDocumentSpecies', 'نوع سند', 1),
    (130, 0, 0, 'Figures', 'مبالغ', 0),
    (131, 0, 130, 'Approved', 'مصوب', 2),
    (132, 0, 130, 'Amendatory', 'اصلاحیه', 2),
    (133, 0, 130, 'Actual', 'عملکرد', 2),
    (134, 0, 130, 'Percent', 'درصد', 2),
    (200, 1, 0, 'Objects', 'کالا/خدمات', 0),
    (201, 1, 200, 'CodeObject', 'کد کالا/خدمات', 1),
    (202, 1, 200, 'NameObject', 'نام کالا/خدمات', 1),
    (203, 1, 200, 'ServiceName', 'نوع کالا/خدمات', 1),
    (204, 1, 200, 'NameScruple', 'واحد', 1),
    (205, 1, 200, 'MethodsCode', 'روش تولید', 1),
    (210, 1, 0, 'Centres', 'مرکز و فعالیت', 0),
    (211, 1, 210, 'CodeCostCenter', 'کد مرکز', 1),
    (212, 1, 210, 'NameCostCenter', 'عنوان مرکز', 1),
    (213, 1, 210, 'CodeProject', 'کد فعالیت', 1),
    (214, 1, 210, 'NameProject', 'عنوان فعالیت', 1),
    (220, 1, 0, 'Others', 'سایر', 0),
    (221, 1, 220, 'NameSpecies', 'نوع عملیات', 1),
    (222, 1, 220, 'Name', 'دوره', 1),
    (223, 1, 220, 'NameArm', 'شعبه', 1),
    (224, 1, 220, 'Des', 'توضیحات', 1),
    (230, 1, 0, 'Quantities', 'مقادیر', 0),
    (231, 1, 230, 'ApprovedQty', 'مقدار مصوب', 2),
    (232, 1, 230, 'AmendatoryQty', 'مقدار اصلاحیه', 2),
    (233, 1, 230, 'ActualQty', 'مقدار عملکرد', 2),
    (234, 1, 230, 'PercentQty', 'درصد مقدار', 2),
    (240, 1, 0, 'Prices', 'مبالغ', 0),
    (241, 1, 240, 'ApprovedPrice', 'مبلغ مصوب', 2),
    (242, 1, 240, 'AmendatoryPrice', 'مبلغ اصلاحیه', 2),
    (243, 1, 240, 'ActualPrice', 'مبلغ عملکرد', 2),
    (244, 1, 240, 'PercentPrice', 'درصد مبلغ', 2);
GRANT SELECT ON dbo.Tbl_Bud_ReportField TO tarvanel_user;
COMMENT ON TABLE dbo.Tbl_Bud_ReportField IS
    'The field tree of the quantity and amount report per kind (a catalogue without company). Read by the report window, its functions and the saved reports'' check.';

-- A saved report names only its kind's fields (dbo.Trg_Bud_ReportSave).
UPDATE dbo.Tbl_Bud_ReportSave s
   SET Fields = ARRAY(SELECT f FROM unnest(s.Fields) f
                       WHERE EXISTS (SELECT 1 FROM dbo.Tbl_Bud_ReportField r
                                      WHERE r.TypeReport = s.TypeReport AND r.FieldName = f AND r.Kind > 0))
 WHERE EXISTS (SELECT 1 FROM dbo.Tbl_Bud_ReportField r WHERE r.TypeReport = s.TypeReport);
DELETE FROM dbo.Tbl_Bud_ReportSave WHERE cardinality(Fields) = 0;
