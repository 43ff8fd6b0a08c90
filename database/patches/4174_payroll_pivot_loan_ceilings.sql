-- The loan area of the payroll analytic report also offers the loan kind's ceilings.
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (7572, 'CeilCredit', 'سقف اعتبار', 1, 24), (7572, 'CeilPersonel', 'سقف وام', 1, 25)
ON CONFLICT DO NOTHING;
