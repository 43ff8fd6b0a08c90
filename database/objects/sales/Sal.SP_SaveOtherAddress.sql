-- Stores the one-off buyer of a sale document of a miscellaneous customer (IndexKind 2) of the session's
-- company: its one row, made or changed.
-- Nothing is stored without a name; a document sent to accounting keeps what it has (its header
-- share-locked by the posted check, so a posting in flight and this store never pass each other). A city is stored as
-- chosen, none when none was chosen. The document's own key and company come from its header, so the row
-- always stays with its document. Its key is taken here as the owner: users' roles do not write the table.
-- Only a user who may change the document stores its buyer, or records a first one as its maker
-- (Sal.SP_RequireDocumentPartRight); a document the user may not see is not found. p_version: the version of
-- the buyer ('sal.otheraddress', named by its document) the window read with it, 0 where it read none; a
-- buyer stored or changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Sal.SP_SaveOtherAddress(integer, integer, text, integer, text, text, text, text, text, text,
                                                text);
CREATE OR REPLACE FUNCTION Sal.SP_SaveOtherAddress(
    p_company integer, p_document integer, p_name text, p_city integer, p_national text, p_economic text,
    p_tel text, p_fax text, p_email text, p_address text, p_postal text, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_recno integer;
    v_kind integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF coalesce(btrim(p_name), '') = '' THEN
        RETURN 0;
    END IF;
    SELECT c.IndexKind INTO v_kind
      FROM Sal.Tbl_HeadDocument h
      LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
     WHERE h.Company = p_company AND h.RecNo = p_document
       FOR NO KEY UPDATE OF h;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'sale document % of company % does not exist', p_document, p_company
            USING ERRCODE = 'no_data_found';
    END IF;
    -- Under the header's lock, so that a first buyer is first when it is stored.
    PERFORM Sal.SP_RequireDocumentPartRight(p_company, p_document, NOT EXISTS (
        SELECT 1 FROM Sal.Tbl_OtherAddress o WHERE o.Company = p_company AND o.RefRecNo = p_document));
    IF EXISTS (SELECT 1 FROM Sal.Tbl_OtherAddress o WHERE o.Company = p_company AND o.RefRecNo = p_document) THEN
        PERFORM Main.SP_CheckRecordVersion('sal.otheraddress', p_company, ARRAY[p_document::text], p_version);
    END IF;
    IF v_kind IS DISTINCT FROM 2 THEN
        RAISE EXCEPTION 'مشتری سند فروش متفرقه نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF Sal.Fun_DocumentPosted(p_company, p_document) THEN
        RAISE EXCEPTION 'سند فروش به حسابداری ارسال شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_city IS NOT NULL AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Main_Geography
                                           WHERE Company = p_company AND Parent = p_city) THEN
        RAISE EXCEPTION 'place % of company % does not exist', p_city, p_company USING ERRCODE = 'foreign_key_violation';
    END IF;
    UPDATE Sal.Tbl_OtherAddress
       SET CustomerName = btrim(p_name), RefCity = p_city, NationalCode = nullif(p_national, ''),
           EconomicCode = nullif(p_economic, ''), Tel = p_tel, Fax = p_fax, Email = p_email, Address = p_address,
           PostalCode = p_postal
     WHERE Company = p_company AND RefRecNo = p_document
    RETURNING RecNo INTO v_recno;
    IF v_recno IS NULL THEN
        v_recno := Main.Fun_TakeKeys(p_company, 'Sal', 'Tbl_OtherAddress', 1);
        INSERT INTO Sal.Tbl_OtherAddress (Company, RecNo, RefRecNo, CustomerName, RefCity, NationalCode,
                                          EconomicCode, Tel, Fax, Email, Address, PostalCode)
        VALUES (p_company, v_recno, p_document, btrim(p_name), p_city, nullif(p_national, ''),
                nullif(p_economic, ''), p_tel, p_fax, p_email, p_address, p_postal);
    END IF;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveOtherAddress(integer, integer, text, integer, text, text, text, text, text, text, text,
                                           bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveOtherAddress(integer, integer, text, integer, text, text, text, text, text, text, text,
                                              bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveOtherAddress IS
    'Stores the one-off buyer data of a sale document. Called by the one-off customer data window.';
