-- The quantity view of an item's stock card: one row per document row of the period (document dates) in
-- the warehouses the user may view (one, and one place, when given), receipts (1001-1080) and issues in
-- both units, and the running balance after each row brought forward from the item's rows of the same
-- fiscal year before the period, as the money view and the review bring it. Needs right 1238; company from
-- the session.
DROP FUNCTION IF EXISTS Clr.Fun_CardexValue(integer, integer, integer, varchar, varchar, boolean, boolean, varchar,
                                            integer);
CREATE FUNCTION Clr.Fun_CardexValue(p_object integer, p_cellar integer, p_physical integer, p_start varchar,
                                    p_end varchar, p_opening boolean DEFAULT true, p_closing boolean DEFAULT true,
                                    p_serial varchar DEFAULT NULL, p_company integer DEFAULT NULL)
RETURNS TABLE (AutoNumber bigint, RecNo integer, DRecNo integer, FiscalYear varchar, CodeCellar varchar,
               NameCellar varchar, NamePhysical varchar, IndexKind integer, NameKind varchar, NameFormal varchar,
               DocumentNo integer, DocumentDate varchar, DayNo integer, "Row" integer, BarCode varchar,
               ImportPriValue numeric, ImportForValue numeric, ExportPriValue numeric, ExportForValue numeric,
               StockPri numeric, StockFor numeric, NameScruple varchar, NameSecScruple varchar,
               PrDate varchar, ExDate varchar, SerialObject varchar, Des varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Clr.Fun_ReviewContext(p_start, p_end, true, 1238, p_company);
    v_cellars integer[] := ARRAY(SELECT c FROM unnest(v_ctx.Cellars) c
                                  WHERE p_cellar IS NULL OR p_cellar = 0 OR c = p_cellar);
    v_left integer[] := CASE WHEN p_opening THEN '{}'::integer[] ELSE '{1001}' END
                        || CASE WHEN p_closing THEN '{}'::integer[] ELSE '{1160}' END;
    v_serial varchar := nullif(btrim(p_serial), '');
BEGIN
    RETURN QUERY
    WITH d AS (
        SELECT d.*, Clr.Fun_CardexDirection(d.DIndexDocument) AS Sign
          FROM Tbl_Clr_DetailDocument d
         WHERE d.Company = v_ctx.Company AND d.RNObject = p_object AND d.DRNCellar = ANY (v_cellars)
           AND (p_physical IS NULL OR p_physical = 0 OR d.RNPhysical = p_physical)
           AND (v_serial IS NULL OR d.SerialObject = v_serial)
           AND d.DDocumentDate >= v_ctx.YearStart AND d.DDocumentDate <= p_end
           AND d.DIndexDocument BETWEEN 1001 AND 1160 AND d.DIndexDocument <> ALL (v_left)
           AND coalesce(d.KindOfService, 1) = 1 AND d.DIndexState >= 1),
    o AS (SELECT coalesce(sum(d.Sign * d.PriValue), 0) AS P, coalesce(sum(d.Sign * d.ForValue), 0) AS F
            FROM d WHERE d.DDocumentDate < p_start),
    b AS (SELECT d.*, row_number() OVER w AS Seq, (SELECT o.P FROM o) + sum(d.Sign * d.PriValue) OVER w AS BP,
                 (SELECT o.F FROM o) + sum(d.Sign * d.ForValue) OVER w AS BF
            FROM d WHERE d.DDocumentDate >= p_start
          WINDOW w AS (ORDER BY d.DDocumentDate, d.DDayNo, d.RefRecNo, d.Row, d.DRecNo))
    SELECT b.Seq, b.RefRecNo, b.DRecNo, b.DFiscalYear::varchar, x.CodeCellar::varchar, x.NameCellar::varchar,
           p.NamePhysical::varchar, b.DIndexDocument,
           coalesce((SELECT s.NameKind FROM Tbl_Clr_SetupDocuments s WHERE s.Company = b.Company
                      AND s.IndexKind = b.DIndexDocument LIMIT 1), Clr.Fun_DefaultKindName(b.DIndexDocument))::varchar,
           f.NameFormal::varchar, h.DocumentNo, b.DDocumentDate::varchar, b.DDayNo, b.Row, bc.BarCode::varchar,
           CASE WHEN b.Sign > 0 THEN nullif(b.PriValue, 0) END, CASE WHEN b.Sign > 0 THEN nullif(b.ForValue, 0) END,
           CASE WHEN b.Sign < 0 THEN nullif(b.PriValue, 0) END, CASE WHEN b.Sign < 0 THEN nullif(b.ForValue, 0) END,
           b.BP, b.BF, u1.NameScruple::varchar, u2.NameScruple::varchar, b.PrDate::varchar, b.ExDate::varchar,
           b.SerialObject::varchar, b.Des::varchar
      FROM b
      JOIN Tbl_Clr_HeadDocument h ON h.Company = b.Company AND h.RecNo = b.RefRecNo
      LEFT JOIN Tbl_Clr_DefineCellar x ON x.Company = b.Company AND x.RecNo = b.DRNCellar
      LEFT JOIN Tbl_Clr_PhysicalPlace p ON p.Company = b.Company AND p.RecNo = b.RNPhysical
      LEFT JOIN Tbl_Clr_ObjectBarCode bc ON bc.Company = b.Company AND bc.RecNo = b.RNBarCode
      LEFT JOIN View_Acc_ListFormal f ON f.Company = b.Company AND f.RecNo = coalesce(b.RNDFormal, h.RNFormal)
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = b.Company AND o.RecNo = b.RNObject
      LEFT JOIN Tbl_Clr_DefineScruple u1 ON u1.Company = b.Company AND u1.RecNo = o.RNScruple
      LEFT JOIN Tbl_Clr_DefineScruple u2 ON u2.Company = b.Company AND u2.RecNo = o.RNSecScruple
     ORDER BY b.Seq;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CardexValue(integer, integer, integer, varchar, varchar, boolean, boolean, varchar,
                                           integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_CardexValue(integer, integer, integer, varchar, varchar, boolean, boolean, varchar,
                                              integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_CardexValue IS
    'The quantity view of an item''s stock card with its running balance. Called by TForm_Clr_CardexPrice (warehouse/reports).';
