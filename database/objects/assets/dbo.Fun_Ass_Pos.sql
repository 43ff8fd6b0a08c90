-- Where an asset stands: the kind and effective date of its latest operation other than the exit
-- p_export (0: none left out): its acquisition or establishment, then its exits and returns in the order
-- of their effective dates and day numbers. Price changes leave an asset where it stands (a revalued asset
-- is still in service).
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_Pos(p_company integer, p_asset integer, p_export integer,
                                          OUT Kind integer, OUT OperativeDate text, OUT DayNo integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT o.Kind, o.OperativeDate, o.DayNo FROM (
        SELECT h.IndexDocument::integer AS Kind, coalesce(nullif(d.ReceiptDate, ''), h.DocumentDate)::text AS OperativeDate,
               0 AS DayNo, 0 AS Step
          FROM Tbl_Ass_DetailAsset d JOIN Tbl_Ass_HeadAsset h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE d.Company = p_company AND d.DRecNo = p_asset
        UNION ALL
        SELECT e.IndexDocument, e.OperativeDate, coalesce(e.DayNo, 0), 1
          FROM Tbl_Ass_DetailExport x JOIN Tbl_Ass_HeadExport e ON e.Company = x.Company AND e.RecNo = x.RefRecNo
         WHERE x.Company = p_company AND x.RNAsset = p_asset AND e.RecNo <> coalesce(p_export, 0)) o
     ORDER BY o.Step DESC, o.OperativeDate DESC, o.DayNo DESC LIMIT 1
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_Pos(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_Pos IS
    'The kind and date of an asset''s latest operation (acquisition, establishment, exit or return) leaving one exit out. Used by the exit and price-change saves and their pickers.';
