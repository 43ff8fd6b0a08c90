-- Refuses a posting or take-back of warehouse documents that purchasing refuses (its function, when
-- installed: a posted receipt built on one of its purchase invoices).
CREATE OR REPLACE FUNCTION Clr.SP_RequirePurchasingPosting(p_company integer, p_heads integer[])
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_refusal text;
BEGIN
    IF to_regprocedure('dbo.fun_buy_postedreceiptrefusal(integer,integer[])') IS NOT NULL THEN
        v_refusal := dbo.Fun_Buy_PostedReceiptRefusal(p_company, p_heads);
        IF v_refusal IS NOT NULL THEN
            RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
        END IF;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_RequirePurchasingPosting(integer, integer[]) FROM PUBLIC;
COMMENT ON FUNCTION Clr.SP_RequirePurchasingPosting IS
    'Refuses a posting or take-back that purchasing refuses. Called by Clr.SP_BuildPosting, Clr.SP_SendPosting and Clr.SP_TakeBackPosting.';
