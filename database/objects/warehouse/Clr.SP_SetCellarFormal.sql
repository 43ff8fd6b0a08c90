-- A warehouse's detail code, set by an accountant with the detail accounts' edit right (417) rather than the
-- warehouses' own: only CodeFormal changes. The code follows the detail accounts' rules, which
-- dbo.Trg_Clr_DefineCellar_FormalRules holds for every writer (digits of the kind's length, no other
-- detail account of any kind when the company forbids repeated codes); another warehouse's code is refused
-- here with its message before the warehouses' unique index would. A code that vouchers carry stays (dbo.Trg_Clr_DefineCellar_CodeFormal).
CREATE OR REPLACE FUNCTION Clr.SP_SetCellarFormal(p_company integer, p_recno integer, p_code text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_code text := btrim(coalesce(p_code, ''));
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 417);
    PERFORM 1 FROM Tbl_Clr_DefineCellar WHERE Company = p_company AND RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'انبار انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_code = '' THEN
        RAISE EXCEPTION 'لطفا کد تفضیلی را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    -- Serialises savers of one company's detail codes, so two cannot take one code at once.
    PERFORM pg_advisory_xact_lock(hashtext('Clr.SP_SetCellarFormal'), p_company);
    IF EXISTS (SELECT 1 FROM View_Acc_ListFormal
                WHERE Company = p_company AND RecNo <> p_recno AND vCodeFormal = v_code AND StateFormal = 9) THEN
        RAISE EXCEPTION 'کد تفضیلی تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    -- Right 417 was checked above: the warehouses' own edit right does not apply to this one column.
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_clr_definecellar', true);
    UPDATE Tbl_Clr_DefineCellar SET CodeFormal = v_code WHERE Company = p_company AND RecNo = p_recno;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_clr_definecellar', false);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SetCellarFormal(integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SetCellarFormal(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SetCellarFormal IS
    'Sets a warehouse''s detail code under right 417 and the detail accounts'' code rules. Called by the warehouses'' detail-code window.';
