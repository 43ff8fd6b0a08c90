-- Links sale agents of the session's company to a customer as its main agents, under the right to add a
-- customer's agent (4077): with p_mode 'ALL' every active agent not linked yet (p_seller 0), or the one
-- agent p_seller. Returns how many were linked; an agent linked already, by now or by another session at
-- the same moment, is left as it is.
CREATE OR REPLACE FUNCTION Sal.SP_SellerCustomer(p_company integer, p_customer integer, p_seller integer,
                                                 p_mode varchar)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_count integer := 0;
    v_seller integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 4077);
    IF upper(coalesce(p_mode, '')) <> 'ALL' THEN
        RAISE EXCEPTION 'نوع ارتباط واسط فروش نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    -- The customer is locked so that it is not deleted while its agents are added.
    PERFORM 1 FROM Sal.Tbl_DefineCustomer c WHERE c.Company = p_company AND c.RecNo = p_customer FOR KEY SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'مشتری انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    FOR v_seller IN
        SELECT s.RecNo FROM Sal.Tbl_DefineSeller s
         WHERE s.Company = p_company AND s.IsActive = 1 AND s.SellerCode IS NOT NULL
           AND (coalesce(p_seller, 0) = 0 OR s.RecNo = p_seller)
           AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_SellerCustomer x
                            WHERE x.Company = s.Company AND x.RefCustomer = p_customer AND x.RefSeller = s.RecNo)
         ORDER BY s.RecNo
    LOOP
        INSERT INTO Sal.Tbl_SellerCustomer (Company, RecNo, RefCustomer, RefSeller, RNChild)
        VALUES (p_company, Main.SP_GeneratePK(p_company, 'Sal', 'Tbl_SellerCustomer'), p_customer, v_seller, 0)
        ON CONFLICT (Company, RefCustomer, RefSeller) DO NOTHING;
        IF FOUND THEN
            v_count := v_count + 1;
        END IF;
    END LOOP;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SellerCustomer(integer, integer, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SellerCustomer(integer, integer, integer, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_SellerCustomer IS
    'Links every active sale agent, or one, to a customer of the session''s company under right 4077. Called by the customers window.';
