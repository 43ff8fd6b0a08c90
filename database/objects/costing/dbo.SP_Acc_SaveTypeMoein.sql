-- Saves a cost-factor type (p_recno 0: a new one, its key from the generator) under the table's right (512,
-- new and change); a type in use is not changed, a title equal to another's once spaces are taken out is
-- refused, and each counter account must be an account of the company (0 for none). p_version: the version
-- of the type ('acc.typemoein') its window read; a stored type changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Acc_SaveTypeMoein(integer, integer, text, integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Acc_SaveTypeMoein(p_company integer, p_recno integer, p_name text, p_kind integer,
                                                  p_side integer, p_side1 integer, p_side2 integer,
                                                  p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_recno integer := coalesce(p_recno, 0);
    v_side integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF v_recno <> 0 THEN
        PERFORM Main.SP_CheckRecordVersion('acc.typemoein', p_company, ARRAY[v_recno::text], p_version);
    END IF;
    IF btrim(coalesce(p_name, '')) = '' THEN
        RAISE EXCEPTION 'لطفا نام عامل  را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineTypeMoein t
                WHERE t.Company = p_company AND t.RecNo <> v_recno
                  AND replace(t.TypeName, ' ', '') = replace(p_name, ' ', '')) THEN
        RAISE EXCEPTION 'نام عامل  تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    FOREACH v_side IN ARRAY ARRAY[p_side, p_side1, p_side2] LOOP
        IF coalesce(v_side, 0) <> 0 AND NOT EXISTS (
                SELECT 1 FROM dbo.Tbl_Acc_DefineMoein m WHERE m.Company = p_company AND m.RecNo = v_side) THEN
            RAISE EXCEPTION 'account % is not found', v_side USING ERRCODE = 'foreign_key_violation';
        END IF;
    END LOOP;
    IF v_recno = 0 THEN
        v_recno := Main.SP_GeneratePK(p_company, 'dbo', 'Tbl_Acc_DefineTypeMoein');
        INSERT INTO dbo.Tbl_Acc_DefineTypeMoein (RecNo, Company, TypeName, Kind, RNMoeinSide, RNMoeinSide1,
                                                 RNMoeinSide2)
        VALUES (v_recno, p_company, p_name, p_kind, coalesce(p_side, 0), coalesce(p_side1, 0), coalesce(p_side2, 0));
    ELSE
        IF dbo.Fun_Acc_TypeMoeinInUse(p_company, v_recno) THEN
            RAISE EXCEPTION 'اين رکورد قابل تغییر یا حذف  نمي باشد.' USING ERRCODE = 'check_violation';
        END IF;
        UPDATE dbo.Tbl_Acc_DefineTypeMoein t
           SET TypeName = p_name, Kind = p_kind, RNMoeinSide = coalesce(p_side, 0),
               RNMoeinSide1 = coalesce(p_side1, 0), RNMoeinSide2 = coalesce(p_side2, 0)
         WHERE t.Company = p_company AND t.RecNo = v_recno;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'cost-factor type % is not found', v_recno USING ERRCODE = 'no_data_found';
        END IF;
    END IF;
    RETURN v_recno;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_SaveTypeMoein(integer, integer, text, integer, integer, integer, integer,
                                                  bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_SaveTypeMoein IS
    'Saves a cost-factor type (right 512). Called by TForm_Acc_DefineTypeMoein.';
