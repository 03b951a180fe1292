/*
 * Connects the module to the kernel by announcing it, adding its category and registering its
 * functions from the shared descriptor table.
 */
#include "service/entry_points.h"

#include "host/member_ptr.h"
#include "service/dispatcher.h"
#include "service/service_table.h"

using namespace Tarvel;

BOOL DllMain(HINSTANCE /*instance*/, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH) {
        Vesh_Service::Get()->DllLoad(std::string("Quillet.dll"));
    }
    return TRUE;
}

void RegisterMainCategories(ArrayMem* categories)
{
    const MemberPTR<ArrayMem> category = kJsonCategory.ToArray(kCategoryInternalNames);
    categories->InsertMember(category.operator->());
}

void RegisterServiceFuncs(ServiceRegistrar* registrar)
{
    // Iterates by reference, so the registrar gets the address of the table entry and not of a
    // loop copy.
    for (const ServiceFuncDescriptor& descriptor : kServiceFuncDescriptors) {
        registrar->Register(&descriptor, &DispatchServiceFunction);
    }
}

void TR_CleanUp() {}
