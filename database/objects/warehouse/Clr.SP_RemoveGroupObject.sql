-- Takes an item out of its group (right 1046 of the group window). An item with special values leaves
-- only when the caller says their values go too (p_with_specials), and only while no warehouse document or
-- goods request names it; then its values go first, in the same transaction. Returns the refusal to show,
-- empty when the item left.
DROP FUNCTION IF EXISTS Clr.SP_RemoveGroupObject(integer, integer, boolean);
CREATE FUNCTION Clr.SP_RemoveGroupObject(p_company integer, p_member integer, p_with_specials boolean)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Clr, Main, pg_temp AS $$
DECLARE
    v_object integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 1046);
    SELECT m.RNObject INTO v_object FROM Tbl_Clr_GroupObject m
     WHERE m.Company = p_company AND m.RecNo = p_member FOR UPDATE;
    IF NOT FOUND THEN
        RETURN '';
    END IF;
    IF EXISTS (SELECT 1 FROM Clr.Tbl_NewObjectSpecial v WHERE v.Company = p_company AND v.RNObject = v_object) THEN
        IF NOT p_with_specials THEN
            RETURN 'در این گروه برای کالا ویژگی تعریف شده است';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d WHERE d.Company = p_company AND d.RNObject = v_object) THEN
            RETURN 'کالای "' || coalesce((SELECT o.NameObject FROM Tbl_Clr_DefineObject o
                                            WHERE o.Company = p_company AND o.RecNo = v_object), '')
                   || '" در اسناد انبار یا درخواست کالا استفاده شده است.';
        END IF;
        DELETE FROM Clr.Tbl_NewObjectSpecial v WHERE v.Company = p_company AND v.RNObject = v_object;
    END IF;
    DELETE FROM Tbl_Clr_GroupObject m WHERE m.Company = p_company AND m.RecNo = p_member;
    RETURN '';
END $$;
REVOKE ALL ON FUNCTION Clr.SP_RemoveGroupObject(integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_RemoveGroupObject(integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_RemoveGroupObject IS
    'Takes an item out of its group, with its special values when asked and no document uses it. Called by TForm_Clr_GroupObject.';
