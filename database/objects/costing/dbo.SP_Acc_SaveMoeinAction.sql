-- Saves an account's cost-factor type and cost behaviour (right 512): the type must be one of the company's
-- (0 for none); a mixed behaviour needs its fixed percentage, a whole number up to 100; any other behaviour
-- keeps none. p_version: the version of the account ('acc.moein') its window read; an account changed since
-- is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Acc_SaveMoeinAction(integer, integer, integer, integer, text);
CREATE OR REPLACE FUNCTION dbo.SP_Acc_SaveMoeinAction(p_company integer, p_recno integer, p_type integer,
                                                    p_action integer, p_percent text,
                                                    p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_percent text := nullif(btrim(coalesce(p_percent, '')), '');
    v_found boolean;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 512);
    PERFORM Main.SP_CheckRecordVersion('acc.moein', p_company, ARRAY[p_recno::text], p_version);
    IF p_action IS NULL OR p_action NOT IN (0, 1, 2) THEN
        RAISE EXCEPTION 'cost behaviour % is not known', p_action USING ERRCODE = 'check_violation';
    END IF;
    IF p_action = 2 THEN
        IF v_percent IS NULL THEN
            RAISE EXCEPTION 'لطفا درصد ثابت  را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_percent !~ '^[0-9]{1,3}$' OR v_percent::integer > 100 THEN
            RAISE EXCEPTION 'درصد ثابت بیشتراز صد نباید باشد' USING ERRCODE = 'check_violation';
        END IF;
        v_percent := v_percent::integer::text;
    ELSE
        v_percent := NULL;
    END IF;
    IF coalesce(p_type, 0) <> 0 AND NOT EXISTS (
            SELECT 1 FROM dbo.Tbl_Acc_DefineTypeMoein t WHERE t.Company = p_company AND t.RecNo = p_type) THEN
        RAISE EXCEPTION 'cost-factor type % is not found', p_type USING ERRCODE = 'foreign_key_violation';
    END IF;
    -- The behaviour has a right of its own (checked above), not the chart's edit right.
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_acc_definemoein', true);
    UPDATE dbo.Tbl_Acc_DefineMoein m
       SET RNMoeinType = coalesce(p_type, 0), MoeinAction = p_action, PercentAction = v_percent
     WHERE m.Company = p_company AND m.RecNo = p_recno;
    v_found := FOUND;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_acc_definemoein', false);
    IF NOT v_found THEN
        RAISE EXCEPTION 'account % is not found', p_recno USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_SaveMoeinAction(integer, integer, integer, integer, text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_SaveMoeinAction(integer, integer, integer, integer, text, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_SaveMoeinAction IS
    'Saves the cost-factor type and behaviour of an account (right 512). Called by TForm_Acc_DefineActionMoein.';
