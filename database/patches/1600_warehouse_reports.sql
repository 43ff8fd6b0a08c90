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

-- The warehouse movements as a pivot source (report 11), under the analytic report's right.
INSERT INTO Main.Tbl_Main_PivotSource (NoReport, SourceSchema, SourceFunction, Title, RightNo)
VALUES (11, 'clr', 'fun_pivotmovements', 'گزارش تحليلي انبار', 1384)
ON CONFLICT (NoReport) DO NOTHING;
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (11, 'NameKind', 'نوع انبار', 1, 1), (11, 'NameCellar', 'انبار', 1, 2),
       (11, 'NameGroup', 'گروه کالا', 1, 3), (11, 'NameObject', 'کالا', 1, 4),
       (11, 'NameDocument', 'نوع سند', 1, 5), (11, 'NameFormal', 'طرف مقابل', 1, 6),
       (11, 'YearMonth', 'ماه', 1, 7), (11, 'DocumentDate', 'تاریخ سند', 1, 8),
       (11, 'Direction', 'وارده/صادره', 1, 9),
       (11, 'ImportPriValue', 'مقدار وارده', 2, 20), (11, 'ExportPriValue', 'مقدار صادره', 2, 21),
       (11, 'NetPriValue', 'مقدار خالص', 2, 22), (11, 'ImportForValue', 'مقدار فرعی وارده', 2, 23),
       (11, 'ExportForValue', 'مقدار فرعی صادره', 2, 24), (11, 'Rows', 'تعداد ردیف', 2, 25)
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
