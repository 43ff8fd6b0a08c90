-- A service purchase on a contract (TypeBase 1, RefDocument) whose item rows name services buys only those
-- services (a contract that names none leaves them free), for every writer, the installation role's direct statements too: a row added, or a row whose service
-- changes, of another service is refused. Rows already stored keep their service whatever the contract's
-- item rows become later. Once per statement, over the rows it wrote.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_DetailDocument_TreatyServices()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_code text;
BEGIN
    IF TG_OP = 'INSERT' THEN
        SELECT coalesce(s.ServiceCode, w.RNService::text) INTO v_code
          FROM Written w
          JOIN Tbl_Buy_HeadDocument h ON h.Company = w.Company AND h.RecNo = w.RefRecNo
          LEFT JOIN Sal.Tbl_DefineService s ON s.Company = w.Company AND s.RecNo = w.RNService
         WHERE h.TypeBase = 1 AND h.RefDocument IS NOT NULL
           AND NOT EXISTS (SELECT 1 FROM dbo.Fun_Buy_ContractServices(h.Company, h.RefDocument) t
                            WHERE t.Service = w.RNService)
           AND EXISTS (SELECT 1 FROM dbo.Fun_Buy_ContractServices(h.Company, h.RefDocument))
         LIMIT 1;
    ELSE
        SELECT coalesce(s.ServiceCode, w.RNService::text) INTO v_code
          FROM Written w
          JOIN Former f ON f.Company = w.Company AND f.DRecNo = w.DRecNo
          JOIN Tbl_Buy_HeadDocument h ON h.Company = w.Company AND h.RecNo = w.RefRecNo
          LEFT JOIN Sal.Tbl_DefineService s ON s.Company = w.Company AND s.RecNo = w.RNService
         WHERE w.RNService IS DISTINCT FROM f.RNService AND h.TypeBase = 1 AND h.RefDocument IS NOT NULL
           AND NOT EXISTS (SELECT 1 FROM dbo.Fun_Buy_ContractServices(h.Company, h.RefDocument) t
                            WHERE t.Service = w.RNService)
           AND EXISTS (SELECT 1 FROM dbo.Fun_Buy_ContractServices(h.Company, h.RefDocument))
         LIMIT 1;
    END IF;
    IF FOUND THEN
        RAISE EXCEPTION 'خدمت "%" در قرارداد مبنای سند نیست.', v_code USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_DetailDocument_TreatyServices() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Buy_DetailDocument_TreatyServices ON Tbl_Buy_DetailDocument;
CREATE TRIGGER Trg_Buy_DetailDocument_TreatyServices AFTER INSERT ON Tbl_Buy_DetailDocument
    REFERENCING NEW TABLE AS Written FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Buy_DetailDocument_TreatyServices();
DROP TRIGGER IF EXISTS Trg_Buy_DetailDocument_TreatyServicesChange ON Tbl_Buy_DetailDocument;
CREATE TRIGGER Trg_Buy_DetailDocument_TreatyServicesChange AFTER UPDATE ON Tbl_Buy_DetailDocument
    REFERENCING OLD TABLE AS Former NEW TABLE AS Written FOR EACH STATEMENT
    EXECUTE FUNCTION dbo.Trg_Buy_DetailDocument_TreatyServices();

COMMENT ON FUNCTION dbo.Trg_Buy_DetailDocument_TreatyServices IS
    'Refuses a row of a service outside the contract of a service purchase on a contract. Trigger function of Trg_Buy_DetailDocument_TreatyServices and Trg_Buy_DetailDocument_TreatyServicesChange.';
COMMENT ON TRIGGER Trg_Buy_DetailDocument_TreatyServices ON Tbl_Buy_DetailDocument IS
    'A service purchase on a contract buys only the contract''s services (dbo.Trg_Buy_DetailDocument_TreatyServices).';
COMMENT ON TRIGGER Trg_Buy_DetailDocument_TreatyServicesChange ON Tbl_Buy_DetailDocument IS
    'A service purchase on a contract buys only the contract''s services (dbo.Trg_Buy_DetailDocument_TreatyServices).';
