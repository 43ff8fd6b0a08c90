-- The quantity and amount report keeps the actual as a share of the approved figure beside its own
-- percentages (PercentQty, PercentPrice: the sum of the rows' rounded amendment percentages less 100).
INSERT INTO dbo.Tbl_Bud_ReportField (RecNo, TypeReport, Parent, FieldName, Caption, Kind) VALUES
    (235, 1, 230, 'ActualShareQty', 'درصد عملکرد مقدار', 2),
    (245, 1, 240, 'ActualSharePrice', 'درصد عملکرد مبلغ', 2)
ON CONFLICT DO NOTHING;
