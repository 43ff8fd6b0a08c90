-- Refuses a change of a document's actual prices while a document-wide freight or discount, or one of
-- purchasing's spreads (contract deductions, order costs: its own function, when installed), is spread over
-- them: it is taken back first.
CREATE OR REPLACE FUNCTION Clr.SP_CheckNoSpread(p_company integer, p_head integer)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_refusal text;
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Clr_CostCarry c WHERE c.Company = p_company AND c.RefRecNo = p_head) THEN
        RAISE EXCEPTION 'ابتدا تسهیم هزینه حمل را حذف کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF to_regprocedure('dbo.fun_buy_spreadrefusal(integer,integer)') IS NOT NULL THEN
        v_refusal := dbo.Fun_Buy_SpreadRefusal(p_company, p_head);
        IF v_refusal IS NOT NULL THEN
            RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_CostDiscount c WHERE c.Company = p_company AND c.RefRecNo = p_head) THEN
        RAISE EXCEPTION 'ابتدا تسهیم تخفیف را حذف کنید.' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CheckNoSpread(integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION Clr.SP_CheckNoSpread IS
    'Refuses a change of actual prices under a document-wide spread. Called by Clr.SP_CheckPriceChange, Clr.SP_SavePrice and dbo.Trg_Buy_ActualPriceHeld.';
