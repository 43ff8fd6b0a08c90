-- Warehouse reports: the rights of the stock card's money view, its rounding correction and the stock
-- review's two display options; the filter of the review's drill-down path as one typed value; the index
-- the reviews read a period by; and the warehouse's pivot source.

SELECT Main.SP_AddRights('[[1273, 1238, "کاردکس ریالی کالا", 4], [1277, 1273, "اصلاح روندينگ", 4],
                           [1356, 1368, "نمایش مقداری", 4], [1357, 1368, "نمایش مبلغی", 4]]'::jsonb);

-- The rows chosen at each level of a drill-down path, null where a level is not filtered. Kinds are the
-- inventory-kind codes (texts), every other level record numbers.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace
                    WHERE n.nspname = 'clr' AND t.typname = 'typ_reviewfilter') THEN
        CREATE TYPE Clr.Typ_ReviewFilter AS (
            Kinds text[], Cellars integer[], Physicals integer[], Objects integer[], BarCodes integer[],
            GObjects integer[], Formals integer[], CostCenters integer[], Projects integer[],
            Documents integer[]);
    END IF;
END $$;
GRANT USAGE ON TYPE Clr.Typ_ReviewFilter TO tarvanel_user;

-- The reviews read a company's rows of a period.
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailDocument_Date ON Tbl_Clr_DetailDocument (Company, DDocumentDate);

-- The warehouse documents as a pivot source (report 14), one row per goods row, under the analytic report's
-- right.
INSERT INTO Main.Tbl_Main_PivotSource (NoReport, SourceSchema, SourceFunction, Title, RightNo)
VALUES (14, 'clr', 'fun_pivotmovements', 'اسناد', 1384)
ON CONFLICT (NoReport) DO NOTHING;
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (14, 'NameKind', 'نوع موجودي', 1, 1), (14, 'NameCellar', 'نام انبار', 1, 2),
       (14, 'NameGroup', 'گروه کالا', 1, 3), (14, 'CodeObject', 'کدکالا', 1, 4), (14, 'NameObject', 'نام کالا', 1, 5),
       (14, 'NameDocument', 'نوع سند', 1, 6), (14, 'NameFormal', 'طرف مقابل', 1, 7),
       (14, 'Month', 'ماه', 1, 8), (14, 'Season', 'فصل', 1, 9), (14, 'DocumentDate', 'تاريخ سند', 1, 10),
       (14, 'Direction', 'گردش سند', 1, 11),
       (14, 'ImportPriValue', 'مقدار ورودی', 2, 20), (14, 'ExportPriValue', 'مقدار خروجی', 2, 21),
       (14, 'NetPriValue', 'مقدار مانده', 2, 22), (14, 'ImportForValue', 'مقدار فرعی ورودی', 2, 23),
       (14, 'ExportForValue', 'مقدار فرعی خروجی', 2, 24), (14, 'Amount', 'مبلغ', 2, 25),
       (14, 'NetAmount', 'مبلغ مانده', 2, 26), (14, 'Rows', 'تعداد ردیف', 2, 27)
ON CONFLICT DO NOTHING;

-- What the purchase review reads of a row's price beside its value: discounts, costs, taxes and the
-- currency amount, written by the purchase pricing.
ALTER TABLE Tbl_Clr_DetailPrice
    ADD COLUMN IF NOT EXISTS RialDiscount numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RialCentDiscount numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RialDiscountGeneric numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Other numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS CostCarry numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS CostCarryGeneric numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Tax numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Toll numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RialTax numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RialToll numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS TotValuta numeric(19,4),
    ADD COLUMN IF NOT EXISTS RefValuta integer;
