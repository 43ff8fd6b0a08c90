-- The rows of a stored goods request in line order, as the request window shows them: the item, its unit
-- and its units' ratio, the requested and confirmed quantities, what is left to deliver (Debris) and the
-- delivery text: none while unconfirmed, "تحویل شده" when nothing is left, else by the row's delivery state.
-- Read under the reader's own rights (row security).
CREATE OR REPLACE FUNCTION Clr.Fun_RqstRows(p_recno integer)
RETURNS TABLE (DRecNo integer, "row" integer, NameReceipt text, RNBarCode integer, BarCode varchar, RNObject integer,
               CodeObject varchar, NameObject varchar, RNScruple integer, NameScruple varchar, ValueTotal numeric,
               Value numeric, Debris numeric, Des varchar, IndexReceipt integer, PriScruple integer,
               ForScruple integer, Each numeric, Equal numeric, PriValue numeric, ForValue numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    SELECT x.DRecNo, x.Row,
           CASE WHEN coalesce(x.Value, 0) = 0 THEN ''
                WHEN x.Value - x.Delivered = 0 THEN 'تحویل شده'
                WHEN coalesce(x.IndexReceipt, 0) = 0 THEN 'در جريان'
                WHEN x.IndexReceipt = 1 THEN 'ابطال' ELSE 'عدم نیاز' END,
           x.RNBarCode, x.BarCode, x.RNObject, x.CodeObject, x.NameObject, x.RNScruple, x.NameScruple, x.ValueTotal,
           x.Value, coalesce(x.Value, 0) - x.Delivered, x.Des, x.IndexReceipt, x.PriScruple, x.ForScruple,
           x.Each::numeric, x.Equal::numeric, x.PriValue, x.ForValue
      FROM (SELECT r.DRecNo, r.Row, r.RNBarCode, b.BarCode, r.RNObject, o.CodeObject, o.NameObject, r.RNScruple,
                   u.NameScruple, r.ValueTotal, r.Value, r.Des, r.IndexReceipt, o.RNScruple AS PriScruple,
                   o.RNSecScruple AS ForScruple, o.Each, o.Equal, r.PriValue, r.ForValue,
                   Clr.Fun_RqstDelivered(r.DRecNo) AS Delivered
              FROM Tbl_Clr_DetailDocument r
              JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
              LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = r.Company AND u.RecNo = r.RNScruple
              LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = r.Company AND b.RecNo = r.RNBarCode
             WHERE r.Company = Main.Fun_SessionCompany() AND r.RefRecNo = p_recno AND r.DIndexDocument = 1163) x
     ORDER BY x.Row;
END $$;
GRANT EXECUTE ON FUNCTION Clr.Fun_RqstRows(integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_RqstRows IS
    'The rows of a goods request with what is left to deliver and their delivery text. Called by the goods request window''s rows.';
