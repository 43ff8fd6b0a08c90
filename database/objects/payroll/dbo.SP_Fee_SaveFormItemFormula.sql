-- Saves the formula of a personnel form's computed item (right 656): its token list, descriptions and
-- merged lines, null when empty. A formula that would close a ring of the form's items is refused.
-- p_version: the version of the item ('fee.formitem') the window read the formula at; an item changed since
-- is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Fee_SaveFormItemFormula(integer, integer, text, text, text);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveFormItemFormula(p_company integer, p_item integer, p_list text,
                                                          p_des text, p_merge text, p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_form integer;
    v_behoof integer;
    v_ring integer[];
    v_empty constant boolean := btrim(coalesce(p_list, '')) = '';
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 656);
    SELECT RefForm, RefBehoof INTO v_form, v_behoof FROM Main.Tbl_FormItems
     WHERE Company = p_company AND ID = p_item FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'ردیف مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('fee.formitem', p_company, ARRAY[p_item::text], p_version);
    PERFORM 1 FROM Main.Tbl_FormItems WHERE Company = p_company AND RefForm = v_form FOR UPDATE;
    SELECT dbo.Fun_Fee_FormulaRing(v_behoof, jsonb_object_agg(RefBehoof, jsonb_build_array(coalesce(
               CASE WHEN ID = p_item THEN p_list ELSE FormulList END, ''))))
      INTO v_ring
      FROM Main.Tbl_FormItems WHERE Company = p_company AND RefForm = v_form;
    IF v_ring IS NOT NULL THEN
        RAISE EXCEPTION 'فرمول عاملها حلقه می سازد: %',
            (SELECT string_agg('P' || c, ' ← ' ORDER BY n) FROM unnest(v_ring) WITH ORDINALITY u(c, n))
            USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Main.Tbl_FormItems
       SET FormulList = CASE WHEN v_empty THEN NULL ELSE p_list END,
           FormulDesList = CASE WHEN v_empty THEN NULL ELSE p_des END,
           FormulMerge = CASE WHEN v_empty THEN NULL ELSE p_merge END
     WHERE Company = p_company AND ID = p_item;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveFormItemFormula(integer, integer, text, text, text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveFormItemFormula(integer, integer, text, text, text, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveFormItemFormula IS
    'Saves a personnel form item''s formula, refusing a ring of the form''s items. Called by the formula window.';
