-- Fills the session user's staging rows of a stored purchase invoice with what its price rows say: the
-- invoice rate and amount (RateActual, TotRepair: the actual price row's RateFactor and TotFactor), the row's
-- cost (TotActual: the sum of its price rows, which factors and allocations move away from the invoice
-- amount), its tax percent (RateRepair: the actual price row's Tax) and the estimate (RateSurvey, TotSurvey); UseRecNo where a later document or a fixed asset was made
-- from the row. Amounts only for a user who may see them (2150); for anyone else they are cleared.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_PriceStagingRows(p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_shown boolean := dbo.Fun_Buy_ShowsPrices();
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                    WHERE h.Company = v_actor.Company AND h.RecNo = p_recno AND h.IndexDocument = 1169) THEN
        RETURN;
    END IF;
    WITH p AS (
        SELECT t.AutoNumber,
               sum(x.RateFactor) FILTER (WHERE x.IndexKind = 2) AS Rate,
               sum(x.TotFactor) FILTER (WHERE x.IndexKind = 2) AS Amount,
               max(x.Tax) FILTER (WHERE x.IndexKind = 2) AS Tax,
               sum(x.Tot) AS Cost,
               sum(x.SumTot) FILTER (WHERE x.IndexKind = 1) AS Survey,
               sum(x.RateFactor) FILTER (WHERE x.IndexKind = 1) AS SurveyRate,
               EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument b
                        WHERE b.Company = t.Company AND b.RecNoAdvert = t.DRecNo AND b.IndexAdvert = 1169
                          AND b.RecNoAdvert > 0)
               OR EXISTS (SELECT 1 FROM Tbl_Ass_HeadAsset a
                           WHERE a.Company = t.Company AND a.RNInventory = t.DRecNo) AS Used
          FROM Tbl_Clr_TempExportation t
          JOIN Tbl_Clr_DetailDocument d ON d.Company = t.Company AND d.DRecNo = t.DRecNo AND d.RefRecNo = p_recno
          LEFT JOIN Tbl_Clr_DetailPrice x ON x.Company = t.Company AND x.RefRecNo = t.DRecNo
         WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.DRecNo > 0
         GROUP BY t.AutoNumber, t.Company, t.DRecNo)
    UPDATE Tbl_Clr_TempExportation t
       SET RateActual = CASE WHEN v_shown THEN coalesce(p.Rate, 0) END,
           TotRepair = CASE WHEN v_shown THEN coalesce(p.Amount, 0) END,
           TotActual = CASE WHEN v_shown THEN coalesce(p.Cost, 0) END,
           RateSurvey = CASE WHEN v_shown THEN coalesce(p.SurveyRate, 0) END,
           TotSurvey = CASE WHEN v_shown THEN coalesce(p.Survey, 0) END,
           RateRepair = CASE WHEN v_shown THEN coalesce(p.Tax, 0) END,
           UseRecNo = CASE WHEN p.Used THEN 1 ELSE 0 END
      FROM p
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.AutoNumber = p.AutoNumber;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_PriceStagingRows(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_PriceStagingRows(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Buy_PriceStagingRows IS
    'Fills the user''s staging rows of a stored purchase invoice with its rates and amounts, for a user who may see them. Called by dbo.SP_Buy_SaveInvoice and BuyDailyDocumentsData::fLoad.';
