-- Fills the amounts and rates of the session user's staging rows of a stored document (the estimated,
-- actual and corrected views): a document priced automatically from its rows' entries in the priced stock
-- card, any other from its own price rows; the corrected amount only where a corrected price exists, else
-- 0; each rate the amount over the row's quantity, to 3 decimals (0 for no quantity). Only for a user who
-- may see the document's prices: the kind's pricing right and, but for purchase invoices (1169), the
-- warehouse's price view; otherwise the amounts are cleared. The corrected amounts only for a user who
-- holds the corrective pricing right (1358) too. The session's company and user.
CREATE OR REPLACE FUNCTION Clr.SP_PriceStagingRows(p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    h Tbl_Clr_HeadDocument%ROWTYPE;
    v_shown boolean;
    v_corrected boolean;
BEGIN
    SELECT * INTO h FROM Tbl_Clr_HeadDocument d WHERE d.Company = v_actor.Company AND d.RecNo = p_recno;
    v_shown := FOUND AND Clr.Fun_ShowsPrices(p_recno);
    v_corrected := v_shown AND (v_actor.UserID = 0 OR Main.Fun_HasRight(1358));
    WITH p AS (
        SELECT t.AutoNumber,
               sum(x.Tot) FILTER (WHERE x.IndexKind = 1) AS Survey,
               sum(x.Tot) FILTER (WHERE x.IndexKind = 2) AS Actual,
               CASE WHEN bool_or(x.IndexKind = 3) THEN sum(x.Tot) FILTER (WHERE x.IndexKind <= 3) ELSE 0 END AS Repair,
               nullif(CASE WHEN replace(t.Value, ',', '') ~ '^-?[0-9]+(\.[0-9]+)?$'
                           THEN replace(t.Value, ',', '')::numeric END, 0) AS Qty
          FROM Tbl_Clr_TempExportation t
          LEFT JOIN LATERAL (SELECT c.IndexKind, c.Tot FROM Tbl_Clr_CardexObject c
                              WHERE h.AutoPrice = 1 AND c.Company = t.Company AND c.RefDRecNo = t.DRecNo
                             UNION ALL
                             SELECT r.IndexKind, r.Tot FROM Tbl_Clr_DetailPrice r
                              WHERE coalesce(h.AutoPrice, 0) = 0 AND r.Company = t.Company AND r.RefRecNo = t.DRecNo) x ON true
         WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.DRecNo > 0
         GROUP BY t.AutoNumber, t.Value)
    UPDATE Tbl_Clr_TempExportation t
       SET TotSurvey = CASE WHEN v_shown THEN coalesce(p.Survey, 0) END,
           RateSurvey = CASE WHEN v_shown THEN coalesce(round(p.Survey / p.Qty, 3), 0) END,
           TotActual = CASE WHEN v_shown THEN coalesce(p.Actual, 0) END,
           RateActual = CASE WHEN v_shown THEN coalesce(round(p.Actual / p.Qty, 3), 0) END,
           TotRepair = CASE WHEN v_corrected THEN coalesce(p.Repair, 0) END,
           RateRepair = CASE WHEN v_corrected THEN coalesce(round(p.Repair / p.Qty, 3), 0) END
      FROM p
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.AutoNumber = p.AutoNumber;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_PriceStagingRows(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_PriceStagingRows(integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_PriceStagingRows IS
    'Fills the amounts and rates of the user''s staging rows of a stored warehouse document, for a user who may see its prices. Called by the document window when it shows a document.';
