-- Saves a related good of a service purchase document of the session's company: a new one (p_drecno 0,
-- its key from the key counter) or the document's own row p_drecno. Needs the documents' edit right (2103)
-- and, for another issuer's document, the group right to edit that issuer's documents (system 2500). The
-- item, when given, is one of the company's active goods, and the unit is the item's (a row saved without an
-- item keeps the item it had, a new one none). The quantity is required. p_version: the version of the stored
-- row ('buy.detailbuy') its window read; one changed since is refused (SQLSTATE TV001). Returns the row's key.
DROP FUNCTION IF EXISTS dbo.SP_Buy_SaveDetailBuy(integer, integer, integer, numeric);
DROP FUNCTION IF EXISTS dbo.SP_Buy_SaveDetailBuy(integer, integer, integer, numeric, bigint);
CREATE FUNCTION dbo.SP_Buy_SaveDetailBuy(p_document integer, p_drecno integer, p_object integer, p_value numeric,
                                         p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_issuer integer;
    v_scruple integer;
    v_key integer := coalesce(p_drecno, 0);
BEGIN
    PERFORM Clr.SP_RequireRight(2103);
    SELECT h.IssuantID INTO v_issuer FROM Tbl_Buy_HeadDocument h
     WHERE h.Company = v_actor.Company AND h.RecNo = p_document FOR KEY SHARE;
    IF NOT FOUND OR NOT Clr.Fun_IssuerAllowed(v_actor.Company, v_actor.UserID, v_issuer, 'Edit') THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_value IS NULL THEN
        RAISE EXCEPTION '%', 'مقدار "تعداد حمل شده" معتبر نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF p_object IS NOT NULL THEN
        SELECT o.RNScruple INTO v_scruple FROM Tbl_Clr_DefineObject o
         WHERE o.Company = v_actor.Company AND o.RecNo = p_object AND o.Active = 1 FOR KEY SHARE;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'کالای انتخاب شده معتبر نمی باشد' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF v_key = 0 THEN
        v_key := Main.Fun_TakeKeysByBlock(v_actor.Company, 'dbo', 'Tbl_Buy_DetailBuy');
        INSERT INTO Tbl_Buy_DetailBuy (DRecNo, Company, RefRecNo, RNObject, RNScruple, PriValue)
        VALUES (v_key, v_actor.Company, p_document, p_object, v_scruple, p_value);
    ELSE
        PERFORM Main.SP_CheckRecordVersion('buy.detailbuy', v_actor.Company, ARRAY[v_key::text], p_version);
        UPDATE Tbl_Buy_DetailBuy b
           SET RNObject = coalesce(p_object, b.RNObject),
               RNScruple = CASE WHEN p_object IS NULL THEN b.RNScruple ELSE v_scruple END, PriValue = p_value
         WHERE b.Company = v_actor.Company AND b.DRecNo = v_key AND b.RefRecNo = p_document;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.'
                USING ERRCODE = 'no_data_found';
        END IF;
    END IF;
    RETURN v_key;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SaveDetailBuy(integer, integer, integer, numeric, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SaveDetailBuy(integer, integer, integer, numeric, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_SaveDetailBuy IS
    'Saves a related good of a service purchase document; the contract is in the file''s head. Called by the related products window.';
