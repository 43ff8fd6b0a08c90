-- The rule of dbo.Fun_Arm_DocumentVisible for a reader whose session values are worked out once: the
-- session's company and user, its group and whether the company has branches (p_user null: no user, nothing
-- visible). A plain SQL function, inlined into a caller that weighs many vouchers in one statement.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_DocumentVisibleFor(p_company integer, p_rnarm integer, p_issuer integer,
                                                         p_session integer, p_user integer, p_group integer[],
                                                         p_arms boolean)
RETURNS boolean LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT p_user IS NOT NULL AND p_company = ANY (p_group)
           AND (coalesce(p_rnarm, 0) = 0 OR NOT p_arms
                OR EXISTS (SELECT 1 FROM dbo.Tbl_Main_ArmUsers u
                            WHERE u.Company = p_session AND u.UserID = p_user AND u.RNArm = p_rnarm
                              AND u.AccessView = 1))
           AND (p_company <> p_session OR p_issuer IS NULL OR Acc.Fun_IssuerVisible(p_session, p_user, p_issuer))
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_DocumentVisibleFor(integer, integer, integer, integer, integer, integer[],
                                                      boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Arm_DocumentVisibleFor IS
    'Whether a group-ledger voucher is visible to a reader given by its session values. Called by dbo.Fun_Arm_DocumentVisible and dbo.Fun_Arm_StandardLines.';
