-- Brings a standard period's real rates of product receipts in line with the receipts (1004, 1005) of the
-- session's company dated inside it, right 1399: a zero row whose product has no receipt at its station in
-- the period goes, and every product, method and station received without a row gets one of zero rates.
CREATE OR REPLACE FUNCTION Clr.SP_ConfRealRate(p_period integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_period record;
    v_count integer;
    v_key integer;
BEGIN
    PERFORM Clr.SP_RequireRight(1399);
    SELECT p.StartDate, p.EndDate INTO v_period FROM Tbl_Clr_StandardPeriod p
     WHERE p.Company = v_actor.Company AND p.RecNo = p_period FOR SHARE;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    PERFORM pg_advisory_xact_lock(v_actor.Company, hashtext('tbl_clr_realrate'));
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_RealReceipts (RNObject integer, MethodsCode integer, RNStation integer)
        ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_RealReceipts');
    DELETE FROM Tmp_Clr_RealReceipts;
    INSERT INTO Tmp_Clr_RealReceipts
    SELECT DISTINCT d.RNObject, coalesce(d.MethodsCode, 0), coalesce(d.RNDCostCenter, 0)
      FROM Tbl_Clr_DetailDocument d
     WHERE d.Company = v_actor.Company AND d.DIndexDocument IN (1004, 1005)
       AND d.DDocumentDate COLLATE "C" >= v_period.StartDate AND d.DDocumentDate COLLATE "C" <= v_period.EndDate;
    DELETE FROM Tbl_Clr_RealRate r
     WHERE r.Company = v_actor.Company AND r.RNPeriod = p_period AND r.PriRealRate = 0 AND r.ForRealRate = 0
       AND NOT EXISTS (SELECT 1 FROM Tmp_Clr_RealReceipts t
                        WHERE t.RNObject = r.RNObject AND t.RNStation = r.RNStation);
    SELECT count(*) INTO v_count FROM Tmp_Clr_RealReceipts t
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_RealRate r
                        WHERE r.Company = v_actor.Company AND r.RNPeriod = p_period AND r.RNObject = t.RNObject
                          AND r.MethodsCode = t.MethodsCode AND r.RNStation = t.RNStation);
    IF v_count = 0 THEN
        RETURN;
    END IF;
    v_key := Main.Fun_TakeKeys(v_actor.Company, 'dbo', 'Tbl_Clr_RealRate', v_count);
    INSERT INTO Tbl_Clr_RealRate (RecNo, Company, RNPeriod, RNObject, MethodsCode, RNStation)
    SELECT v_key + row_number() OVER (ORDER BY t.RNObject, t.MethodsCode, t.RNStation) - 1, v_actor.Company,
           p_period, t.RNObject, t.MethodsCode, t.RNStation
      FROM Tmp_Clr_RealReceipts t
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_RealRate r
                        WHERE r.Company = v_actor.Company AND r.RNPeriod = p_period AND r.RNObject = t.RNObject
                          AND r.MethodsCode = t.MethodsCode AND r.RNStation = t.RNStation);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ConfRealRate(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_ConfRealRate(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_ConfRealRate IS
    'Adds and removes a period''s zero real rates of product receipts by its receipts. Called by TForm_Clr_RealRate.';
