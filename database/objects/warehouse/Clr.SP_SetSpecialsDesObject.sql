-- Stores an item's values of its group's fixed specials of one set (the informational ones, or the others)
-- and returns what the item takes from them: the name suffix (Clr.Fun_SpecialNameObject) and the one its
-- stored values gave before, so that the caller replaces the one with the other, the description ("title:
-- value" of every given value, in priority order) and the
-- special code (the codes of the coded specials' values, each as long as its code length, in priority
-- order). A new item's values (p_object null) are the session user's until the item claims them. Compulsory
-- values and the bounds of numbers are checked here too; a coded value without a code is refused.
-- p_values: [{"RNSpecial": key, "Value": text}, ...]. Rights: the item's edit right (1033), for a new item
-- its create right (1032).
DROP FUNCTION IF EXISTS Clr.SP_SetSpecialsDesObject(integer, integer, boolean, jsonb);
CREATE FUNCTION Clr.SP_SetSpecialsDesObject(p_object integer, p_group integer, p_info boolean, p_values jsonb)
RETURNS TABLE (SpecialNameObject text, SpecialDesObject text, SpecialCodeObject text, PreviousNameObject text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := Main.Fun_SessionUserID(Main.Fun_SessionCompany());
    v_bad record;
    v_previous text;
BEGIN
    IF v_company IS NULL THEN
        RAISE EXCEPTION 'permission denied: no session company' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Main.Fun_RequireRight(v_company, CASE WHEN coalesce(p_object, 0) = 0 THEN 1032 ELSE 1033 END);
    IF coalesce(p_object, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject o
                                                   WHERE o.Company = v_company AND o.RecNo = p_object) THEN
        RAISE EXCEPTION 'کالا یافت نشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;

    CREATE TEMP TABLE Tmp_Clr_SpecialValues ON COMMIT DROP AS
    SELECT a.RNSpecial, s.SpecialName, s.IndexKind, s.MinValue, s.MaxValue, a.Priority, a.IsCompulsory,
           a.ISCoding, a.IsNameObject, a.PriorityInName, a.CodeLenght, btrim(coalesce(v.Value, '')) AS Value,
           d.CodeSpecial
      FROM Clr.Tbl_DefineGroupObjectSpec a
      JOIN Clr.Tbl_NewDefineSpecial s ON s.Company = a.Company AND s.RecNo = a.RNSpecial
      LEFT JOIN (SELECT (e ->> 'RNSpecial')::integer AS RNSpecial, e ->> 'Value' AS Value
                   FROM jsonb_array_elements(coalesce(p_values, '[]')) e) v ON v.RNSpecial = a.RNSpecial
      LEFT JOIN Clr.Tbl_DefaultValueSpecial d ON d.Company = a.Company AND d.RNSpecial = a.RNSpecial
                                             AND d.RNGroup = a.RNGroup AND d.SpecialValue = btrim(v.Value)
     WHERE a.Company = v_company AND a.RNGroup = p_group AND a.SpecType = 1 AND (a.ControlStock = 1) = p_info;
    IF EXISTS (SELECT 1 FROM jsonb_array_elements(coalesce(p_values, '[]')) e
                WHERE NOT EXISTS (SELECT 1 FROM Tmp_Clr_SpecialValues t
                                   WHERE t.RNSpecial = (e ->> 'RNSpecial')::integer)) THEN
        RAISE EXCEPTION 'ویژگی ارسال شده از ویژگی های ثابت گروه کالا نیست.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT t.* INTO v_bad FROM Tmp_Clr_SpecialValues t
     WHERE t.IsCompulsory = 1 AND t.IndexKind NOT IN (7, 8) AND t.Value IN ('', '0') AND (t.Value = '' OR t.IndexKind = 5)
     ORDER BY t.Priority LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', v_bad.SpecialName || ' ویژگی اجباری است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT t.* INTO v_bad FROM Tmp_Clr_SpecialValues t
     WHERE t.IndexKind IN (1, 2) AND t.Value <> ''
       AND (t.Value !~ '^-?[0-9]+(\.[0-9]+)?$'
            OR (coalesce(t.MinValue, 0) <> 0 OR coalesce(t.MaxValue, 0) <> 0)
               AND t.Value::numeric NOT BETWEEN coalesce(t.MinValue, 0) AND coalesce(t.MaxValue, 0))
     ORDER BY t.Priority LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'مقدار ' || v_bad.SpecialName || ' در بازه معرفی شده نمی باشد.'
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT t.* INTO v_bad FROM Tmp_Clr_SpecialValues t
     WHERE t.ISCoding = 1 AND t.Value <> '' AND coalesce(t.CodeSpecial, '') = '' ORDER BY t.Priority LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'برای مقدار «' || v_bad.Value || '» ویژگی «' || v_bad.SpecialName
            || '» کد تعریف نشده است.' USING ERRCODE = 'check_violation';
    END IF;

    v_previous := Clr.Fun_SpecialNameObject(v_company, p_group, p_info, (
        SELECT jsonb_agg(jsonb_build_object('RNSpecial', o.RNSpecial, 'Value', o.Value))
          FROM Clr.Tbl_NewObjectSpecial o
         WHERE o.Company = v_company AND o.RNGroup = p_group
           AND CASE WHEN coalesce(p_object, 0) = 0 THEN o.RNObject IS NULL AND o.UserID = v_user
                    ELSE o.RNObject = p_object END));
    DELETE FROM Clr.Tbl_NewObjectSpecial o
     WHERE o.Company = v_company AND o.RNGroup = p_group
       AND o.RNSpecial IN (SELECT t.RNSpecial FROM Tmp_Clr_SpecialValues t)
       AND CASE WHEN coalesce(p_object, 0) = 0 THEN o.RNObject IS NULL AND o.UserID = v_user
                ELSE o.RNObject = p_object END;
    INSERT INTO Clr.Tbl_NewObjectSpecial (Company, RNGroup, RNObject, RNSpecial, Value, UserID)
    SELECT v_company, p_group, nullif(p_object, 0), t.RNSpecial, t.Value, v_user
      FROM Tmp_Clr_SpecialValues t ORDER BY t.Priority;

    RETURN QUERY
    SELECT Clr.Fun_SpecialNameObject(v_company, p_group, p_info, p_values),
           coalesce(string_agg(t.SpecialName || ': ' || CASE WHEN t.IndexKind = 5 THEN 'دارد' ELSE t.Value END,
                                '، ' ORDER BY t.Priority)
                        FILTER (WHERE t.Value NOT IN ('', '0') OR t.IndexKind <> 5 AND t.Value <> ''), ''),
           coalesce(string_agg(lpad(t.CodeSpecial, greatest(t.CodeLenght, length(t.CodeSpecial)), '0'), ''
                               ORDER BY t.Priority) FILTER (WHERE t.ISCoding = 1 AND t.Value <> ''), ''),
           v_previous
      FROM Tmp_Clr_SpecialValues t;
    DROP TABLE Tmp_Clr_SpecialValues;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SetSpecialsDesObject(integer, integer, boolean, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SetSpecialsDesObject(integer, integer, boolean, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SetSpecialsDesObject IS
    'Stores an item''s values of its group''s fixed specials and returns its name suffix, description and special code. Called by TForm_Clr_NewObjectSpecial.';
