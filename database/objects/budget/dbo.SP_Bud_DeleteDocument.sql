-- Deletes a budget voucher of the session's company with its attached files, its lines and what the lines
-- carry (their decomposition and cash-circuit rows), in the caller's transaction: right 7115 and the rules of
-- dbo.Fun_Bud_ChangeableDocument, and none of its lines' accounts inactive. A voucher issued from forecasts
-- is taken back whole: every forecast day, instalment and row of its period its reference number marks is
-- cleared with it, so the rows list as not issued again; the take-back of the forecast voucher window is
-- this delete.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_DeleteDocument(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_head Tbl_Bud_HeadDocumentAccounting;
    v_inactive text;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 7115);
    PERFORM Main.SP_SwitchRule('Bud_ForecastTakeBack', true);
    v_head := dbo.Fun_Bud_ChangeableDocument(p_company, p_recno, true);
    PERFORM Main.SP_SwitchRule('Bud_ForecastTakeBack', false);
    -- A forecast voucher's take-back clears its days whatever became of its accounts.
    IF v_head.BuildID <> 3 THEN
        v_inactive := dbo.Fun_Bud_InactiveCode(p_company, p_recno);
        IF v_inactive IS NOT NULL THEN
            RAISE EXCEPTION '%', v_inactive USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF v_head.BuildID = 3 THEN
        PERFORM dbo.SP_Bud_SwitchForecastMarks(true);
        UPDATE Tbl_Bud_SalObjectDetail d SET AdvertNo = NULL
          FROM Tbl_Bud_SalObject s
         WHERE d.Company = p_company AND d.AdvertNo = v_head.AdvertNo AND s.Company = d.Company
           AND s.RecNo = d.RNSalObject AND s.RefMaster = v_head.RNPeriod;
        UPDATE Tbl_Bud_BuyObjectDetail d SET AdvertNo = NULL
          FROM Tbl_Bud_BuyObject s
         WHERE d.Company = p_company AND d.AdvertNo = v_head.AdvertNo AND s.Company = d.Company
           AND s.RecNo = d.RNBuyObject AND s.RefMaster = v_head.RNPeriod;
        UPDATE Tbl_Bud_RecoveryInstallMents d SET AdvertNo = NULL
         WHERE d.Company = p_company AND d.AdvertNo = v_head.AdvertNo AND d.RNPeriod = v_head.RNPeriod;
        UPDATE Tbl_Bud_EstimateRecieveResource d SET AdvertNo = NULL
         WHERE d.Company = p_company AND d.AdvertNo = v_head.AdvertNo AND d.RNPeriod = v_head.RNPeriod;
        UPDATE Tbl_Bud_EstimateRecieveCosts d SET AdvertNo = NULL
         WHERE d.Company = p_company AND d.AdvertNo = v_head.AdvertNo AND d.RNPeriod = v_head.RNPeriod;
        UPDATE Tbl_Bud_EstimateSaleStock d SET AdvertNo = NULL
         WHERE d.Company = p_company AND d.AdvertNo = v_head.AdvertNo AND d.RNPeriod = v_head.RNPeriod;
        UPDATE Tbl_Bud_EstimateSalaryFeeDetail d SET AdvertNo = NULL
          FROM Tbl_Bud_EstimateSalaryFee f
         WHERE d.Company = p_company AND d.AdvertNo = v_head.AdvertNo AND f.Company = d.Company
           AND f.RecNo = d.RefRecNo AND f.RNPeriod = v_head.RNPeriod;
        UPDATE Tbl_Bud_EstimateCostOverheadDetail d SET AdvertNo = NULL
          FROM Tbl_Bud_EstimateCostOverhead o
         WHERE d.Company = p_company AND d.AdvertNo = v_head.AdvertNo AND o.Company = d.Company
           AND o.RecNo = d.RefRecNo AND o.RNPeriod = v_head.RNPeriod;
        PERFORM dbo.SP_Bud_SwitchForecastMarks(false);
    END IF;
    DELETE FROM Tbl_Bud_AttachFileDocument a WHERE a.Company = p_company AND a.RefDocument = p_recno;
    DELETE FROM Tbl_Bud_Decomposition x
     USING Tbl_Bud_DetailDocumentAccounting d
     WHERE d.Company = p_company AND d.RefRecNo = p_recno AND x.Company = d.Company AND x.DRecNo = d.DRecNo;
    DELETE FROM Tbl_Bud_CashCircuit x
     USING Tbl_Bud_DetailDocumentAccounting d
     WHERE d.Company = p_company AND d.RefRecNo = p_recno AND x.Company = d.Company AND x.DRecNo = d.DRecNo;
    DELETE FROM Tbl_Bud_DetailDocumentAccounting d WHERE d.Company = p_company AND d.RefRecNo = p_recno;
    DELETE FROM Tbl_Bud_HeadDocumentAccounting h WHERE h.Company = p_company AND h.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_DeleteDocument(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_DeleteDocument(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_DeleteDocument IS
    'Deletes a budget voucher with its lines in the caller transaction, and takes a forecast voucher back with its marks. Called by the budget voucher window and the forecast voucher window.';
