-- Takes back the warehouse deliveries of a sale document (of its row p_drecno when given) that are still
-- temporary, in the caller's transaction and the company's rows only: the delivery rows built on the
-- document's rows with their attributes and serials, then each delivery header of the document left with
-- no row (a row's step leaves the other rows' deliveries alone). When none of the document's deliveries is
-- left, the document is undelivered (IndexSell and IndexDeliveryStatus 1). Called by the status steps as
-- the installation role's own code, after they checked their rights.
CREATE OR REPLACE FUNCTION Sal.SP_RemoveTemporaryDeliveries(p_company integer, p_recno integer,
                                                            p_drecno integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kind integer;
    v_rows integer[];
    v_heads integer[];
BEGIN
    SELECT h.IndexDocument INTO v_kind FROM Sal.Tbl_HeadDocument h WHERE h.Company = p_company AND h.RecNo = p_recno;
    SELECT array_agg(w.DRecNo ORDER BY w.DRecNo), array_agg(DISTINCT w.RefRecNo) INTO v_rows, v_heads
      FROM Sal.Tbl_DetailDocument d
      JOIN Tbl_Clr_DetailDocument w ON w.Company = d.Company AND w.RecNoAdvert = d.DRecNo
                                       AND w.RecNoAdvert > 0 AND w.IndexAdvert = v_kind
      JOIN Tbl_Clr_HeadDocument wh ON wh.Company = w.Company AND wh.RecNo = w.RefRecNo AND wh.RefSale = p_recno
     WHERE d.Company = p_company AND d.RefRecNo = p_recno AND (p_drecno IS NULL OR d.DRecNo = p_drecno)
       AND w.DIndexState = 1;
    IF v_rows IS NOT NULL THEN
        PERFORM Main.SP_SwitchRule(r, true)
           FROM unnest(ARRAY['TableRights.clr.tbl_detaildocumentspecial', 'TableRights.dbo.tbl_clr_serialobject',
                             'TableRights.dbo.tbl_clr_detaildocument', 'TableRights.dbo.tbl_clr_headdocument']) r;
        DELETE FROM Clr.Tbl_DetailDocumentSpecial s
         WHERE s.Company = p_company AND s.TagSystem = 1 AND s.RefDRecNo = ANY (v_rows);
        DELETE FROM Tbl_Clr_SerialObject s WHERE s.Company = p_company AND s.TagSystem = 1 AND s.RefDRecNoClr = ANY (v_rows);
        DELETE FROM Tbl_Clr_DetailDocument w WHERE w.Company = p_company AND w.DRecNo = ANY (v_rows);
        DELETE FROM Tbl_Clr_HeadDocument wh
         WHERE wh.Company = p_company AND wh.RecNo = ANY (v_heads) AND wh.RefSale = p_recno
           AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument w WHERE w.Company = wh.Company AND w.RefRecNo = wh.RecNo);
        PERFORM Main.SP_SwitchRule(r, false)
           FROM unnest(ARRAY['TableRights.clr.tbl_detaildocumentspecial', 'TableRights.dbo.tbl_clr_serialobject',
                             'TableRights.dbo.tbl_clr_detaildocument', 'TableRights.dbo.tbl_clr_headdocument']) r;
    END IF;
    UPDATE Sal.Tbl_HeadDocument h SET IndexSell = 1, IndexDeliveryStatus = 1
     WHERE h.Company = p_company AND h.RecNo = p_recno
       AND (h.IndexSell, h.IndexDeliveryStatus) IS DISTINCT FROM (1, 1)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument wh WHERE wh.Company = p_company AND wh.RefSale = p_recno);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_RemoveTemporaryDeliveries(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_RemoveTemporaryDeliveries IS
    'Takes back the temporary warehouse deliveries of a sale document or row and marks it undelivered when none is left. Called by Sal.SP_SetDocumentStatus.';
