-- Exports a shop settlement to the treasury, apart from its confirmation (right 3107, the document at one of
-- the user's boxes): the treasury, which stands above the shop, issues the documents through its own
-- function, called only when it is installed. p_accept: the user answered Yes to the warning the previous
-- call returned. Result: as the treasury's function gives it (empty when done, "{کد1}" a warning the user may
-- accept, any other text an error); whatever is not empty leaves nothing issued or linked, in the caller's
-- transaction or none.
CREATE OR REPLACE FUNCTION Sal.SP_ExportRecieveAndClearing(p_settlement integer, p_accept boolean DEFAULT false,
                                                           p_company integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_user integer := v_actor.UserID;
    v_doc integer;
    v_export regprocedure := to_regprocedure('exr.sp_exportshopsettlement(integer, integer, integer, boolean)');
    v_message text;
BEGIN
    IF v_user <> 0 AND NOT Main.Fun_HasRight(3107) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT c.Id_StoreHead INTO v_doc FROM Tbl_RecieveAndClearing c WHERE c.Company = v_company AND c.Id = p_settlement;
    IF NOT FOUND THEN
        RETURN 'برای سند تسویه حساب ثبت نشده است.';
    END IF;
    PERFORM Sal.SP_Store_TakeSettledDocument(v_company, v_user, v_doc);
    PERFORM 1 FROM Tbl_RecieveAndClearing c WHERE c.Company = v_company AND c.Id = p_settlement FOR UPDATE;
    IF v_export IS NULL THEN
        RETURN 'سیستم خزانه داری نصب نشده است.';
    END IF;
    -- Whole or nothing even outside the caller's transaction: a refusal of a later kind undoes the documents
    -- of the earlier ones before it is returned (a warning has issued nothing).
    BEGIN
        EXECUTE 'SELECT Exr.SP_ExportShopSettlement($1, $2, $3, $4)'
           INTO v_message USING v_company, v_user, p_settlement, p_accept;
        IF coalesce(v_message, '') <> '' THEN
            RAISE EXCEPTION USING ERRCODE = 'TS003';
        END IF;
    EXCEPTION WHEN SQLSTATE 'TS003' THEN
        NULL;
    END;
    RETURN coalesce(v_message, '');
END $$;
REVOKE ALL ON FUNCTION Sal.SP_ExportRecieveAndClearing(integer, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_ExportRecieveAndClearing(integer, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_ExportRecieveAndClearing IS
    'Exports a shop settlement to the treasury through the treasury''s own function. Called by the settlement window''s data layer (ShopSettlementData::fExport).';
