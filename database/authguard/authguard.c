/*
 * tarvanel_authguard: the server's own count of refused passwords (README.md beside this file).
 *
 * Loaded through shared_preload_libraries. Its ClientAuthentication_hook counts, in shared memory, the
 * passwords the server refused per role and client address, for the users' roles and log-in roles of
 * every installation on the server, and refuses a locked role's connections from that address, even with
 * the right password, until the lock ends. It also bounds the refused attempts of one address that wait
 * out the pause after their password at once (auth_delay's, further down the hook chain).
 */
#include "postgres.h"

#include "commands/dbcommands.h"
#include "common/ip.h"
#include "fmgr.h"
#include "libpq/auth.h"
#include "libpq/libpq-be.h"
#include "miscadmin.h"
#include "storage/ipc.h"
#include "storage/lwlock.h"
#include "storage/shmem.h"
#include "utils/acl.h"
#include "utils/builtins.h"
#include "utils/guc.h"
#include "utils/syscache.h"
#include "utils/timestamp.h"

PG_MODULE_MAGIC;

#define GUARD_NAME "tarvanel_authguard"
#define ADDRESS_LEN 64

/*
 * One role's refused passwords from one address; a free slot has no role. Kept by the role's oid: a role
 * dropped and made again under its name starts with no count, a renamed one keeps its own.
 */
typedef struct GuardEntry
{
    Oid role;
    char address[ADDRESS_LEN];
    int failures;
    TimestampTz last_failure;
    TimestampTz locked_until; /* 0 while not locked */
} GuardEntry;

/* The refused attempts of one address now waiting out the pause; a free slot counts 0. */
typedef struct PausingAddress
{
    char address[ADDRESS_LEN];
    int count;
} PausingAddress;

typedef struct GuardState
{
    LWLock *lock;
    int entries;
    int addresses;
    GuardEntry entry[FLEXIBLE_ARRAY_MEMBER];
    /* then PausingAddress pausing[addresses] */
} GuardState;

static int lock_after = 5;
static int lock_time = 900;
static int pausing_per_address = 10;
static int max_entries = 4096;

static GuardState *state = NULL;
static ClientAuthentication_hook_type previous_authentication_hook = NULL;
static shmem_request_hook_type previous_shmem_request_hook = NULL;
static shmem_startup_hook_type previous_shmem_startup_hook = NULL;

/* This backend's slot among the pausing addresses while it waits, given back on any exit too. */
static PausingAddress *my_pause = NULL;
static bool end_pause_registered = false;

void _PG_init(void);
PG_FUNCTION_INFO_V1(tarvanel_authguard_locked_until);
PG_FUNCTION_INFO_V1(tarvanel_authguard_unlock);

static PausingAddress *pausing_table(void)
{
    return (PausingAddress *)&state->entry[state->entries];
}

static Size state_size(void)
{
    return add_size(add_size(offsetof(GuardState, entry), mul_size(max_entries, sizeof(GuardEntry))),
                    mul_size(MaxBackends, sizeof(PausingAddress)));
}

static void guard_shmem_request(void)
{
    if (previous_shmem_request_hook) previous_shmem_request_hook();
    RequestAddinShmemSpace(state_size());
    RequestNamedLWLockTranche(GUARD_NAME, 1);
}

static void guard_shmem_startup(void)
{
    bool found;

    if (previous_shmem_startup_hook) previous_shmem_startup_hook();
    LWLockAcquire(AddinShmemInitLock, LW_EXCLUSIVE);
    state = ShmemInitStruct(GUARD_NAME, state_size(), &found);
    if (!found) {
        memset(state, 0, state_size());
        state->lock = &(GetNamedLWLockTranche(GUARD_NAME))->lock;
        state->entries = max_entries;
        state->addresses = MaxBackends;
    }
    LWLockRelease(AddinShmemInitLock);
}

/* The client's address as text, the same for the hook and for a session's own functions ("[local]" for a
 * socket). */
static void client_address(Port *port, char *address)
{
    if (pg_getnameinfo_all(&port->raddr.addr, port->raddr.salen, address, ADDRESS_LEN, NULL, 0,
                           NI_NUMERICHOST) != 0)
        strlcpy(address, "?", ADDRESS_LEN);
}

static bool all_digits(const char *from, const char *to)
{
    if (from >= to) return false;
    for (; from < to; from++)
        if (*from < '0' || *from > '9') return false;
    return true;
}

/*
 * Whether the role is a user's role of an installation ("<database>_ts_<company>_<user>", in tarvanel_user)
 * or an installation's log-in role ("<database>_login", in tarvanel_logins): only they are counted, so no
 * other role's name fills the table. Read from the shared catalogs, which authentication has open.
 */
static bool guarded_role(const char *name, Oid role)
{
    size_t length = strlen(name);
    const char *end = name + length;
    const char *group = NULL;
    Oid group_role;

    if (length > 6 && strcmp(end - 6, "_login") == 0)
        group = "tarvanel_logins";
    else {
        const char *user = strrchr(name, '_');
        const char *company = NULL;

        if (user && all_digits(user + 1, end)) {
            for (company = user - 1; company > name && *company != '_'; company--)
                ;
            if (company - name > 3 && strncmp(company - 3, "_ts_", 4) == 0 && all_digits(company + 1, user))
                group = "tarvanel_user";
        }
    }
    if (group == NULL) return false;
    group_role = get_role_oid(group, true);
    return OidIsValid(role) && OidIsValid(group_role) &&
           SearchSysCacheExists2(AUTHMEMMEMROLE, ObjectIdGetDatum(role), ObjectIdGetDatum(group_role));
}

static GuardEntry *find_entry(Oid role, const char *address)
{
    for (int i = 0; i < state->entries; i++)
        if (state->entry[i].role == role && strcmp(state->entry[i].address, address) == 0)
            return &state->entry[i];
    return NULL;
}

static bool entry_live(const GuardEntry *e, TimestampTz now)
{
    return e->locked_until > now ||
           (e->failures > 0 && e->last_failure > now - (int64)lock_time * USECS_PER_SEC);
}

/*
 * A slot for a new count: a free or spent one, else the unlocked count of the oldest last failure, else
 * the lock that ends first (a full table of live locks needs as many addresses as slots).
 */
static GuardEntry *new_entry(Oid role, const char *address, TimestampTz now)
{
    GuardEntry *best = &state->entry[0];

    for (int i = 0; i < state->entries; i++) {
        GuardEntry *e = &state->entry[i];

        if (!OidIsValid(e->role) || !entry_live(e, now)) {
            best = e;
            break;
        }
        if ((e->locked_until == 0 && (best->locked_until != 0 || e->last_failure < best->last_failure)) ||
            (e->locked_until != 0 && best->locked_until != 0 && e->locked_until < best->locked_until))
            best = e;
    }
    memset(best, 0, sizeof(GuardEntry));
    best->role = role;
    strlcpy(best->address, address, ADDRESS_LEN);
    return best;
}

/* One more refused password of the role from the address: the count starts anew once the last is old. */
static void count_failure(Oid role, const char *address, TimestampTz now)
{
    GuardEntry *e = find_entry(role, address);

    if (e == NULL)
        e = new_entry(role, address, now);
    else if (!entry_live(e, now)) {
        e->failures = 0;
        e->locked_until = 0;
    }
    e->failures++;
    e->last_failure = now;
    if (e->failures >= lock_after) e->locked_until = now + (int64)lock_time * USECS_PER_SEC;
}

static void end_pause(int code, Datum arg)
{
    if (my_pause == NULL) return;
    LWLockAcquire(state->lock, LW_EXCLUSIVE);
    my_pause->count--;
    LWLockRelease(state->lock);
    my_pause = NULL;
}

/* This backend joins its address's refused attempts in progress; false when the address has its fill. */
static bool begin_pause(const char *address)
{
    PausingAddress *table = pausing_table();
    PausingAddress *free_slot = NULL;

    for (int i = 0; i < state->addresses; i++) {
        if (table[i].count > 0 && strcmp(table[i].address, address) == 0) {
            if (table[i].count >= pausing_per_address) return false;
            table[i].count++;
            my_pause = &table[i];
            return true;
        }
        if (table[i].count == 0 && free_slot == NULL) free_slot = &table[i];
    }
    if (free_slot == NULL) /* one slot per backend: cannot happen */
        return false;
    strlcpy(free_slot->address, address, ADDRESS_LEN);
    free_slot->count = 1;
    my_pause = free_slot;
    return true;
}

static void guard_client_authentication(Port *port, int status)
{
    char address[ADDRESS_LEN];
    Oid role;
    bool counted;
    bool locked = false;
    bool crowded = false;

    if (state == NULL || port->user_name == NULL) {
        if (previous_authentication_hook) previous_authentication_hook(port, status);
        return;
    }
    client_address(port, address);
    /* The catalogs are read before the lock is taken. */
    role = get_role_oid(port->user_name, true);
    counted = status == STATUS_ERROR && OidIsValid(role) && guarded_role(port->user_name, role);

    LWLockAcquire(state->lock, LW_EXCLUSIVE);
    {
        TimestampTz now = GetCurrentTimestamp();
        GuardEntry *e = OidIsValid(role) ? find_entry(role, address) : NULL;

        locked = e != NULL && e->locked_until > now;
        if (counted)
            count_failure(role, address, now);
        else if (e != NULL && !locked && status == STATUS_OK)
            memset(e, 0, sizeof(GuardEntry)); /* a log-in from the address clears its count */
        /* Refused whatever the password once the address has its fill, so the answer tells nothing. */
        if (status == STATUS_ERROR || locked)
            crowded = !begin_pause(address);
        else {
            PausingAddress *table = pausing_table();

            for (int i = 0; i < state->addresses && !crowded; i++)
                crowded = table[i].count >= pausing_per_address && strcmp(table[i].address, address) == 0;
        }
    }
    LWLockRelease(state->lock);

    /* Without the pause further down: that is the slot the bound keeps free. */
    if (crowded)
        ereport(FATAL, (errcode(ERRCODE_TOO_MANY_CONNECTIONS),
                        errmsg("too many log-ins in progress from this address")));
    if (my_pause != NULL && !end_pause_registered) {
        before_shmem_exit(end_pause, (Datum)0);
        end_pause_registered = true;
    }
    /* The hooks further down (auth_delay's pause) see a locked role's right password as refused. */
    if (previous_authentication_hook) previous_authentication_hook(port, locked ? STATUS_ERROR : status);
    end_pause(0, (Datum)0);
    if (locked)
        ereport(FATAL, (errcode(ERRCODE_INVALID_AUTHORIZATION_SPECIFICATION),
                        errmsg("role \"%s\" is locked out from this address after repeated failed log-ins",
                               port->user_name),
                        errhint("An administrator can end the lock; else it ends by itself.")));
}

void _PG_init(void)
{
    /* Loaded otherwise (a function's first call), it counts nothing. */
    if (!process_shared_preload_libraries_in_progress) return;

    DefineCustomIntVariable("tarvanel_authguard.lock_after",
                            "Refused passwords of a role from one address that lock it out from there.", NULL,
                            &lock_after, 5, 1, 1000, PGC_SIGHUP, 0, NULL, NULL, NULL);
    DefineCustomIntVariable("tarvanel_authguard.lock_time",
                            "How long a lock lasts after the last refused password.", NULL, &lock_time, 900,
                            1, 7 * 24 * 3600, PGC_SIGHUP, GUC_UNIT_S, NULL, NULL, NULL);
    DefineCustomIntVariable(
        "tarvanel_authguard.pausing_per_address",
        "Refused log-ins of one address that may wait out their pause at once; more are refused at once.",
        NULL, &pausing_per_address, 10, 1, 10000, PGC_SIGHUP, 0, NULL, NULL, NULL);
    DefineCustomIntVariable("tarvanel_authguard.entries", "Counts of role and address kept at once.", NULL,
                            &max_entries, 4096, 64, 1000000, PGC_POSTMASTER, 0, NULL, NULL, NULL);
    MarkGUCPrefixReserved("tarvanel_authguard");

    previous_shmem_request_hook = shmem_request_hook;
    shmem_request_hook = guard_shmem_request;
    previous_shmem_startup_hook = shmem_startup_hook;
    shmem_startup_hook = guard_shmem_startup;
    previous_authentication_hook = ClientAuthentication_hook;
    ClientAuthentication_hook = guard_client_authentication;
}

/*
 * The SQL functions (database/superuser/authguard), for the installation's role alone. Without the library
 * preloaded nothing is counted: nothing is locked and there is nothing to end.
 */

/* When the lock of the role from this session's own address ends; null when it is not locked. */
Datum tarvanel_authguard_locked_until(PG_FUNCTION_ARGS)
{
    Oid role = get_role_oid(text_to_cstring(PG_GETARG_TEXT_PP(0)), true);
    char address[ADDRESS_LEN];
    TimestampTz until = 0;
    TimestampTz now = GetCurrentTimestamp();
    GuardEntry *e;

    if (state == NULL || !OidIsValid(role) || MyProcPort == NULL) PG_RETURN_NULL();
    client_address(MyProcPort, address);
    LWLockAcquire(state->lock, LW_SHARED);
    e = find_entry(role, address);
    if (e != NULL && e->locked_until > now) until = e->locked_until;
    LWLockRelease(state->lock);
    if (until == 0) PG_RETURN_NULL();
    PG_RETURN_TIMESTAMPTZ(until);
}

/*
 * Ends the role's locks and counts from every address; how many there were. Only for this database's
 * users' roles: one installation's owner releases its own users, no other installation's.
 */
Datum tarvanel_authguard_unlock(PG_FUNCTION_ARGS)
{
    char *name = text_to_cstring(PG_GETARG_TEXT_PP(0));
    char *prefix = psprintf("%s_ts_", get_database_name(MyDatabaseId));
    Oid role;
    int ended = 0;

    if (strncmp(name, prefix, strlen(prefix)) != 0)
        ereport(ERROR, (errcode(ERRCODE_INSUFFICIENT_PRIVILEGE),
                        errmsg("%s: \"%s\" is no users' role of this database", GUARD_NAME, name)));
    role = get_role_oid(name, true);
    if (state == NULL || !OidIsValid(role)) PG_RETURN_INT32(0);
    LWLockAcquire(state->lock, LW_EXCLUSIVE);
    for (int i = 0; i < state->entries; i++)
        if (state->entry[i].role == role) {
            memset(&state->entry[i], 0, sizeof(GuardEntry));
            ended++;
        }
    LWLockRelease(state->lock);
    PG_RETURN_INT32(ended);
}
